// The layout decoder's signal path: a designed matrix decodes AmbiX and the suite's
// B-format alike, a new matrix fades in over exactly one block, a layout that cannot be
// designed leaves the playing decoder as it was, and processing allocates nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <thread>
#include <cmath>
#include <cstring>
#include <vector>

#include "LayoutDecoderKernel.h"
#include "LayoutPresets.h"
#include "SphericalHarmonics.h"
#include "WideFrames.h"

#if ORVA_COUNT_ALLOCATIONS
#include "AllocationCount.h"
#endif

namespace {

// Allocations so far where the program counts them (Linux), else none. Test programs are
// linked into one on 32-bit Windows, so this stays private to the file.
long allocationsSoFar() {
#if ORVA_COUNT_ALLOCATIONS
    return allocationCount();
#else
    return 0;
#endif
}

using layout::InputFormat;

const layout::Preset& presetNamed(const std::string& name) {
    for (int i = 0; i < layout::presetCount(); ++i)
        if (layout::preset(i).layout.name == name) return layout::preset(i);
    ADD_FAILURE() << "no preset " << name;
    return layout::preset(0);
}

// 36 input and 64 output buffers; `shared` makes the first 36 outputs the inputs.
struct Buffers {
    std::vector<std::vector<float>> in, out;
    std::vector<float*> inPtr, outPtr;
    Buffers(int frames, bool shared) : in(36, std::vector<float>(frames)), out(64, std::vector<float>(frames)) {
        for (auto& v : in) inPtr.push_back(v.data());
        for (int o = 0; o < 64; ++o) outPtr.push_back(shared && o < 36 ? in[o].data() : out[o].data());
    }
};

// A plane wave from direction v carrying `signal`, in the input format.
void encode(Buffers& b, const double (&v)[3], int order, InputFormat format, const std::vector<float>& signal) {
    double y[hoa::kMaxChannels];
    hoa::evaluate(v[0], v[1], v[2], order, hoa::Normalisation::Sn3d, y);
    double gains[36] = {};
    if (format == InputFormat::Ambix) {
        for (int c = 0; c < hoa::channelsOfOrder(order); ++c) gains[c] = y[c];
    } else {
        const double x = v[0], yy = v[1], z = v[2];
        const double bf[9] = {std::sqrt(0.5), x, yy, z, 0.5 * (3 * z * z - 1), 2 * z * x, 2 * z * yy, x * x - yy * yy, 2 * x * yy};
        for (int c = 0; c < (order >= 2 ? 9 : 4); ++c) gains[c] = bf[c];
    }
    for (int c = 0; c < 36; ++c)
        for (size_t i = 0; i < signal.size(); ++i) b.in[c][i] = static_cast<float>(gains[c] * signal[i]);
}

std::vector<float> testSignal(int frames) {
    std::vector<float> s(frames);
    for (int i = 0; i < frames; ++i) s[i] = 0.5f * std::sin(0.05f * i) + 0.25f * std::cos(0.31f * i);
    return s;
}

// Designs through a worker and lets the kernel take the matrix in a block of silence.
void settle(layout::LayoutDecoderKernel& kernel, layout::DesignWorker& worker, const layout::Preset& p,
            const layout::DesignSettings& settings, InputFormat format) {
    worker.request(p.layout, settings, format, p.minimumReal);
    worker.waitUntilIdle();
    ASSERT_EQ(worker.lastError(), "");
    Buffers silence(16, false);
    kernel.process(silence.inPtr.data(), 36, silence.outPtr.data(), 64, 16);
}

TEST(LayoutKernel, DecodesEachInputFormatAsTheDesignDoes) {
    const struct {
        const char* preset;
        int order;
        InputFormat format;
        bool inPlace;
    } cases[] = {
        {"Dome 24", 5, InputFormat::Ambix, false},
        {"BS.2051 9+10+3", 3, InputFormat::Ambix, true},
        {"Rig dodecahedron 1", 2, InputFormat::BFormat, false},
        {"Decoder cube", 1, InputFormat::BFormat, true},
    };
    const int frames = 300;  // more than one of the kernel's chunks, and not a multiple
    const std::vector<float> signal = testSignal(frames);
    for (const auto& c : cases) {
        const layout::Preset& p = presetNamed(c.preset);
        layout::LayoutDecoderKernel kernel;
        layout::DesignWorker worker(kernel.exchange());
        const layout::DesignSettings settings{c.order};
        settle(kernel, worker, p, settings, c.format);
        layout::DecoderMatrix design;
        ASSERT_EQ(layout::design(p.layout, settings, design, p.minimumReal).error, "");
        for (const layout::Loudspeaker& source : p.layout.loudspeakers) {
            double v[3];
            layout::unitVector(source.azimuth + 7.0, source.elevation * 0.5, v);
            Buffers b(frames, c.inPlace);
            encode(b, v, c.order, c.format, signal);
            kernel.process(b.inPtr.data(), 36, b.outPtr.data(), 64, frames);
            for (int ch = 1; ch <= 64; ++ch) {
                const double g = layout::feed(design, ch, v);
                for (int i = 0; i < frames; i += 37)
                    ASSERT_NEAR(b.outPtr[ch - 1][i], g * signal[i], 2e-6) << c.preset << ", channel " << ch << ", frame " << i;
            }
        }
    }
}

TEST(LayoutKernel, ANewMatrixFadesInOverOneBlock) {
    for (const int frames : {512, 37, 1}) {
        layout::LayoutDecoderKernel kernel;
        layout::DesignWorker worker(kernel.exchange());
        settle(kernel, worker, presetNamed("Ring 8"), {3}, InputFormat::Ambix);
        const double v[3] = {0.6, 0.8, 0.0};
        const std::vector<float> ones(frames, 1.0f);
        Buffers before(frames, false), fade(frames, false), after(frames, false);
        encode(before, v, 3, InputFormat::Ambix, ones);
        encode(fade, v, 3, InputFormat::Ambix, ones);
        encode(after, v, 3, InputFormat::Ambix, ones);
        kernel.process(before.inPtr.data(), 36, before.outPtr.data(), 64, frames);
        worker.request(presetNamed("Dome 24").layout, {3}, InputFormat::Ambix);
        worker.waitUntilIdle();
        kernel.process(fade.inPtr.data(), 36, fade.outPtr.data(), 64, frames);
        kernel.process(after.inPtr.data(), 36, after.outPtr.data(), 64, frames);
        for (int o = 0; o < 64; ++o) {
            const float from = before.out[o][frames - 1], to = after.out[o][0];
            // Reaches the new matrix's output at the block's last frame, in even steps.
            EXPECT_EQ(fade.out[o][frames - 1], to) << frames << " frames, output " << o;
            float previous = from;
            for (int i = 0; i < frames; ++i) {
                EXPECT_LE(std::fabs(fade.out[o][i] - previous), std::fabs(to - from) / frames * 1.001f + 1e-7f)
                    << frames << " frames, output " << o << ", frame " << i;
                previous = fade.out[o][i];
            }
        }
    }
}

TEST(LayoutKernel, ALayoutThatCannotBeDesignedLeavesTheDecoderPlaying) {
    layout::LayoutDecoderKernel kernel;
    layout::DesignWorker worker(kernel.exchange());
    settle(kernel, worker, presetNamed("Hemisphere 16+8"), {4}, InputFormat::Ambix);
    const int frames = 128;
    const double v[3] = {0.0, 0.6, 0.8};
    Buffers first(frames, false), second(frames, false);
    encode(first, v, 4, InputFormat::Ambix, testSignal(frames));
    encode(second, v, 4, InputFormat::Ambix, testSignal(frames));
    kernel.process(first.inPtr.data(), 36, first.outPtr.data(), 64, frames);

    layout::Layout arc;
    for (int i = 0; i < 4; ++i) {
        layout::Loudspeaker s;
        s.azimuth = 20.0 * i;
        s.channel = i + 1;
        arc.loudspeakers.push_back(s);
    }
    worker.request(arc, {4}, InputFormat::Ambix);
    worker.waitUntilIdle();
    EXPECT_NE(worker.lastError().find("do not surround"), std::string::npos) << worker.lastError();
    kernel.process(second.inPtr.data(), 36, second.outPtr.data(), 64, frames);
    for (int o = 0; o < 64; ++o) EXPECT_EQ(first.out[o], second.out[o]) << "output " << o;
}

TEST(LayoutKernel, ProcessingAllocatesNothingEvenWhileMatricesArrive) {
    layout::LayoutDecoderKernel kernel;
    layout::DesignWorker worker(kernel.exchange());
    settle(kernel, worker, presetNamed("Dome 24"), {5}, InputFormat::Ambix);
    Buffers b(512, false);
    encode(b, {1.0, 0.0, 0.0}, 5, InputFormat::Ambix, testSignal(512));
    long allocations = 0;
    for (int block = 0; block < 40; ++block) {
        if (block % 10 == 0) {
            worker.request(layout::preset(block / 10).layout, {1 + block / 10}, InputFormat::Ambix,
                           layout::preset(block / 10).minimumReal);
            worker.waitUntilIdle();
        }
        const long before = allocationsSoFar();
        kernel.process(b.inPtr.data(), 36, b.outPtr.data(), 64, 512);
        allocations += allocationsSoFar() - before;
    }
    EXPECT_EQ(allocations, 0);
}

// A writer publishing as fast as it can and a reader fetching as fast as it can: every
// matrix the reader sees is whole (one stamp in every coefficient) and no older than the
// one before.
TEST(LayoutKernel, TheExchangeNeverHandsOverAHalfWrittenMatrix) {
    layout::MatrixExchange<layout::AudioMatrix> exchange;
    std::atomic<bool> done{false};
    std::thread writer([&] {
        for (int stamp = 1; stamp <= 20000; ++stamp) {
            layout::AudioMatrix& m = exchange.back();
            m.inputs = stamp;
            for (auto& row : m.gain)
                for (float& g : row) g = static_cast<float>(stamp);
            exchange.publish();
        }
        done = true;
    });
    int last = 0, torn = 0, backwards = 0, seen = 0;
    while (!done || exchange.fetch()) {
        if (!exchange.fetch()) continue;
        const layout::AudioMatrix& m = exchange.front();
        for (const auto& row : m.gain)
            for (float g : row) torn += g != static_cast<float>(m.inputs) ? 1 : 0;
        backwards += m.inputs < last ? 1 : 0;
        last = m.inputs;
        ++seen;
    }
    writer.join();
    exchange.fetch();
    EXPECT_EQ(torn, 0);
    EXPECT_EQ(backwards, 0);
    EXPECT_EQ(exchange.front().inputs, 20000);  // the last one published always arrives
    EXPECT_GT(seen, 0);
}

// Every vector width the processor offers sums the same frames to the same bits, steady
// and while a new matrix fades in.
TEST(LayoutKernel, EveryVectorWidthGivesTheSameBits) {
    const int frames = 203;
    auto render = [&](bformat::FrameWidth width) {
        bformat::ScopedFrameWidthLimit limit(width);
        layout::LayoutDecoderKernel kernel;
        layout::DesignWorker worker(kernel.exchange());
        settle(kernel, worker, presetNamed("BS.2051 9+10+3"), {5}, InputFormat::Ambix);
        std::vector<std::vector<float>> result;
        for (int block = 0; block < 2; ++block) {
            if (block == 1) {
                worker.request(presetNamed("Dome 24").layout, {4}, InputFormat::Ambix);
                worker.waitUntilIdle();
            }
            Buffers b(frames, false);
            encode(b, {0.48, 0.6, 0.64}, 5, InputFormat::Ambix, testSignal(frames));
            kernel.process(b.inPtr.data(), 36, b.outPtr.data(), 64, frames);
            result.insert(result.end(), b.out.begin(), b.out.end());
        }
        return result;
    };
    const auto pairs = render(bformat::FrameWidth::Two);
    for (auto width : {bformat::FrameWidth::Four, bformat::FrameWidth::Eight}) {
        const auto wide = render(width);
        for (size_t o = 0; o < pairs.size(); ++o)
            EXPECT_EQ(0, std::memcmp(pairs[o].data(), wide[o].data(), frames * sizeof(float))) << "output " << o % 64;
    }
}

}  // namespace
