// The filter's sample loop against the frame-by-frame loop it replaces, with the controls
// changing from frame to frame: the type (in and out of range, NaN), the gains and the
// slope, over runs of silence and non-finite samples, writing and adding.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

#include "FilterFrames.h"
#include "QelFilter.h"
#include "QelFilterStage.h"
#include "RandomChannels.h"
#include "WideFrames.h"

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// Control values per frame. The loop must read the type first and once in each frame, so
// each type read moves on to the next frame; a read past the script fails the test.
struct ScriptedControls {
    std::vector<float> type, inputGains, slopes, outputGains;
    mutable int frame = -1;

    float typeValue() const {
        ++frame;
        if (frame >= static_cast<int>(type.size())) {
            ADD_FAILURE() << "type read past the block";
            frame = static_cast<int>(type.size()) - 1;
        }
        return type[static_cast<std::size_t>(frame)];
    }
    float inputGain() const { return inputGains[static_cast<std::size_t>(frame)]; }
    float slope() const { return slopes[static_cast<std::size_t>(frame)]; }
    float outputGain() const { return outputGains[static_cast<std::size_t>(frame)]; }
};

// The frame-by-frame loop: the type's whole part chosen in every frame.
template <bool Accumulate>
float referenceFrames(const ScriptedControls& c, TQelFilter1& stage1, TQelFilter1& stage2, const float* in,
                      float* out1, float* out2, int frames, float peak) {
    for (int n = 0; n < frames; ++n) {
        const int type = filterframes::filterTypeOf(c.type[n]);
        const float s = in[n] * c.inputGains[n];
        stage1.tick(s);
        float y = s;
        if (type >= 0) {
            const float first = stage1.output(type);
            stage2.tick(first);
            y = (1.0f - c.slopes[n]) * first + c.slopes[n] * stage2.output(type);
        }
        y = y * c.outputGains[n];
        if (Accumulate) {
            out1[n] = out1[n] + y;
            out2[n] = out2[n] + y;
            if (out1[n] > peak) peak = out1[n];
        } else {
            out1[n] = y;
            out2[n] = y;
            if (y > peak) peak = y;
        }
    }
    return peak;
}

struct Script {
    const char* name;
    // Type value of frame n of a block of `frames`.
    float (*type)(int n);
    bool withBadSamples;
};

const Script kScripts[] = {
    {"low pass throughout", [](int) { return 0.0f; }, false},
    {"band, then high from frame 100", [](int n) { return n < 100 ? 1.0f : 2.0f; }, false},
    {"a new type every 7 frames", [](int n) { return static_cast<float>((n / 7) % 3); }, false},
    {"out of range, NaN and fractions", [](int n) {
         const float values[] = {3.0f, -2.0f, kNaN, 0.75f, 2.5f, -0.5f, 1.0f, -0.0f};
         return values[(n / 11) % 8];
     }, false},
    {"high pass over silence, NaN and infinite samples", [](int) { return 2.0f; }, true},
    {"every type over bad samples", [](int n) { return static_cast<float>((n / 29) % 4); }, true},
};

std::vector<float> signal(int frames, bool withBadSamples, std::uint32_t seed) {
    testhost::RandomSamples sample(seed);
    std::vector<float> in(static_cast<std::size_t>(frames));
    for (int n = 0; n < frames; ++n) {
        float x = sample();
        if (withBadSamples) {
            if (n % 50 >= 40) x = 0.0f;  // runs of digital silence
            if (n % 97 == 13) x = kNaN;
            if (n % 131 == 70) x = -kInf;
        }
        in[static_cast<std::size_t>(n)] = x;
    }
    return in;
}

template <bool Accumulate>
void expectSameAsFrameByFrame(const Script& script) {
    constexpr int kFrames = 517;
    const std::vector<float> in = signal(kFrames, script.withBadSamples, 3);
    ScriptedControls controls;
    for (int n = 0; n < kFrames; ++n) {
        controls.type.push_back(script.type(n));
        controls.inputGains.push_back(n % 64 < 32 ? 0.8f : 1.7f);
        controls.slopes.push_back(static_cast<float>(n % 9) / 8.0f);
        controls.outputGains.push_back(n < 300 ? 1.2f : 0.3f);
    }
    TQelFilter1 stage1, stage2, refStage1, refStage2;
    for (TQelFilter1* s : {&stage1, &stage2, &refStage1, &refStage2}) s->configure(1500.0f, 0.9f, 44100.0f);

    std::vector<float> out1(kFrames, 0.25f), out2(kFrames, -0.5f);
    std::vector<float> ref1 = out1, ref2 = out2;
    filterframes::FrameSink<Accumulate> sink{out1.data(), out2.data(), 0.1f};
    filterframes::runFrames(controls, stage1, stage2, in.data(), sink, kFrames);
    const float refPeak =
        referenceFrames<Accumulate>(controls, refStage1, refStage2, in.data(), ref1.data(), ref2.data(), kFrames, 0.1f);

    EXPECT_EQ(controls.frame, kFrames - 1) << script.name << ": one type read per frame";
    for (int n = 0; n < kFrames; ++n) {
        // Bits, so that NaN outputs compare too.
        ASSERT_EQ(std::signbit(out1[n]), std::signbit(ref1[n])) << script.name << " frame " << n;
        if (std::isnan(ref1[n]))
            ASSERT_TRUE(std::isnan(out1[n])) << script.name << " frame " << n;
        else
            ASSERT_EQ(out1[n], ref1[n]) << script.name << " frame " << n;
        ASSERT_EQ(std::isnan(out2[n]) ? 0.0f : out2[n], std::isnan(ref2[n]) ? 0.0f : ref2[n]) << script.name;
    }
    EXPECT_EQ(sink.peak, refPeak) << script.name;
    EXPECT_EQ(stage1.low(), refStage1.low()) << script.name;
    EXPECT_EQ(stage2.band(), refStage2.band()) << script.name;
}

TEST(FilterFrames, StretchesOfOneTypeGiveTheFrameByFrameSamples) {
    for (const Script& script : kScripts) {
        expectSameAsFrameByFrame<false>(script);
        expectSameAsFrameByFrame<true>(script);
    }
}

// The plug-in's loop in every instruction-set variant this processor runs (bformat::runWidest,
// limited from the test): blocks with every parameter moved before each, writing and adding,
// give the SSE2 variant's bits.
std::vector<float> filterBlocks(bool accumulate) {
    Qel_Filter filter(nullptr);
    filter.setSampleRate(48000.0f);
    filter.resume();
    const std::int32_t blockFrames[] = {512, 37, 1, 200, 512, 64};
    std::vector<float> rendered;
    std::uint32_t seed = 3;
    for (std::int32_t frames : blockFrames) {
        const auto values = testhost::randomChannels(seed++, 1, Qel_Filter::kNumParams)[0];
        for (std::int32_t i = 0; i < Qel_Filter::kNumParams; ++i) filter.setParameter(i, 0.5f + 0.5f * values[std::size_t(i)]);
        auto in = testhost::randomChannels(seed++, 1, frames);
        std::vector<float> out1(std::size_t(frames), 0.25f), out2(std::size_t(frames), -0.25f);
        float* inputs[] = {in[0].data()};
        float* outputs[] = {out1.data(), out2.data()};
        if (accumulate)
            filter.process(inputs, outputs, frames);
        else
            filter.processReplacing(inputs, outputs, frames);
        rendered.insert(rendered.end(), out1.begin(), out1.end());
        rendered.insert(rendered.end(), out2.begin(), out2.end());
    }
    return rendered;
}

TEST(FilterFrames, EveryWidthGivesThePairsBits) {
    for (bool accumulate : {false, true}) {
        SCOPED_TRACE(accumulate ? "adding" : "writing");
        std::vector<float> pairs;
        {
            const bformat::ScopedFrameWidthLimit limit(bformat::FrameWidth::Two);
            pairs = filterBlocks(accumulate);
        }
        for (int width = 1; width <= static_cast<int>(bformat::kProcessorFrameWidth); ++width) {
            SCOPED_TRACE(testing::Message() << "width " << width);
            const bformat::ScopedFrameWidthLimit limit(static_cast<bformat::FrameWidth>(width));
            const std::vector<float> wide = filterBlocks(accumulate);
            ASSERT_EQ(wide.size(), pairs.size());
            EXPECT_EQ(std::memcmp(wide.data(), pairs.data(), sizeof(float) * pairs.size()), 0);
        }
    }
}

TEST(FilterFrames, TypeValuesNameTheirWholePart) {
    const std::pair<float, int> cases[] = {{0.0f, 0},  {-0.0f, 0},  {-0.9f, 0}, {0.99f, 0}, {1.0f, 1},  {2.0f, 2},
                                           {2.99f, 2}, {3.0f, -1},  {-1.0f, -1}, {kNaN, -1}, {kInf, -1}, {-kInf, -1}};
    for (const auto& [value, type] : cases) EXPECT_EQ(filterframes::filterTypeOf(value), type) << value;
}

}  // namespace
