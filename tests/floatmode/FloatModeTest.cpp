// Every deliverable, through each format a host can load it in, runs its process calls in
// one floating-point mode of its own (subnormals taken as zero, rounding to nearest) and
// hands the host's mode back unchanged: calls with frames and without, whatever mode the
// host had set.
#include <gtest/gtest.h>
#include <xmmintrin.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "ClapTestHost.h"
#include "FormatTestSupport.h"
#include "Vst3TestHost.h"

namespace {

using Channels = std::vector<std::vector<float>>;

constexpr unsigned kMasks = 0x1F80u;
constexpr unsigned kDenormalsAreZero = 0x0040u;
constexpr unsigned kFlushToZero = 0x8000u;
constexpr unsigned kRoundUp = 0x4000u;
constexpr unsigned kRoundTowardZero = 0x6000u;
constexpr unsigned kExceptionFlags = 0x003Fu;

// Modes a host may leave set on its audio thread.
struct HostMode {
    const char* what;
    unsigned word;
};
const HostMode kHostModes[] = {
    {"the default", kMasks},
    {"subnormals already flushed", kMasks | kDenormalsAreZero | kFlushToZero},
    {"rounding up", kMasks | kRoundUp},
    {"rounding toward zero with every exception flag raised", kMasks | kRoundTowardZero | kExceptionFlags},
};

// Runs `call` with the host's mode set to `word`; returns the mode the call left behind.
unsigned modeAfter(unsigned word, const std::function<void()>& call) {
    const unsigned saved = _mm_getcsr();
    _mm_setcsr(word);
    call();
    const unsigned after = _mm_getcsr();
    _mm_setcsr(saved);
    return after;
}

// Noise scaled into the subnormal range (magnitudes up to 2^-127, below float's 2^-126).
Channels subnormalNoise(std::uint32_t channels, std::uint32_t frames) {
    Channels out = testhost::noise(channels, frames);
    for (auto& channel : out)
        for (float& sample : channel) {
            sample = std::ldexp(sample, -126);
            EXPECT_TRUE(sample == 0.0f || std::fpclassify(sample) == FP_SUBNORMAL);
        }
    return out;
}

// True when `sample` is, bit for bit, one of the inputs' samples at `frame`: a copy.
bool copiedInput(float sample, const Channels& inputs, std::size_t frame) {
    for (const auto& channel : inputs)
        if (std::memcmp(&channel[frame], &sample, sizeof sample) == 0) return true;
    return false;
}

// True when every sample of `faint` (the output for `inputs`) equals that of `quiet`, where a
// subnormal input sample handed through unchanged counts as zero (of either sign: a negative
// subnormal taken as zero is −0). A subnormal that any arithmetic made is no copy and fails.
bool soundsLike(const Channels& quiet, const Channels& faint, const Channels& inputs) {
    if (quiet.size() != faint.size()) return false;
    for (std::size_t c = 0; c < quiet.size(); ++c) {
        if (quiet[c].size() != faint[c].size()) return false;
        for (std::size_t i = 0; i < quiet[c].size(); ++i) {
            float sample = faint[c][i];
            if (std::fpclassify(sample) == FP_SUBNORMAL && copiedInput(sample, inputs, i)) sample = 0.0f;
            if (!(sample == quiet[c][i])) return false;
        }
    }
    return true;
}

bool sameBits(const Channels& a, const Channels& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t c = 0; c < a.size(); ++c)
        if (a[c].size() != b[c].size() || std::memcmp(a[c].data(), b[c].data(), a[c].size() * sizeof(float)) != 0)
            return false;
    return true;
}

constexpr std::int32_t kFrames = 256;

class FloatMode : public ::testing::TestWithParam<std::string> {};

TEST_P(FloatMode, Vst2ProcessCallsLeaveTheHostsModeAsTheyFoundIt) {
    auto vst = testhost::startedVst2(GetParam());
    ASSERT_NE(vst, nullptr);
    const Channels in = testhost::noise(static_cast<std::uint32_t>(vst->effect()->numInputs), kFrames);
    for (const HostMode& mode : kHostModes)
        for (auto processMode : {testhost::ProcessMode::Replacing, testhost::ProcessMode::Accumulating})
            for (std::int32_t frames : {kFrames, 0})
                EXPECT_EQ(modeAfter(mode.word, [&] { vst->runBlock(processMode, in, frames); }), mode.word)
                    << mode.what << ", " << frames << " frames, "
                    << (processMode == testhost::ProcessMode::Replacing ? "processReplacing" : "process");
}

TEST_P(FloatMode, Vst3ProcessCallsLeaveTheHostsModeAsTheyFoundIt) {
    vst3host::Module module(vst3host::binaryPath(GetParam()));
    ASSERT_TRUE(module.ok()) << module.error();
    vst3host::Instance instance(module);
    ASSERT_TRUE(instance.ok());
    ASSERT_TRUE(instance.activateAndStart(48000.0, kFrames));
    const Channels in = testhost::noise(static_cast<std::uint32_t>(instance.channels(vst3::kInput)), kFrames);
    for (const HostMode& mode : kHostModes)
        for (std::int32_t frames : {kFrames, 0})
            EXPECT_EQ(modeAfter(mode.word, [&] { instance.process(in, frames); }), mode.word)
                << mode.what << ", " << frames << " frames";
}

TEST_P(FloatMode, ClapProcessCallsLeaveTheHostsModeAsTheyFoundIt) {
    claphost::Bundle bundle(claphost::bundlePath(GetParam()));
    ASSERT_TRUE(bundle.ok()) << bundle.error();
    claphost::Instance instance(bundle);
    ASSERT_TRUE(instance.ok());
    ASSERT_TRUE(instance.activateAndStart(48000.0, kFrames));
    const Channels in = testhost::noise(instance.channels(true), kFrames);
    for (const HostMode& mode : kHostModes)
        for (std::uint32_t frames : {std::uint32_t(kFrames), 0u})
            EXPECT_EQ(modeAfter(mode.word, [&] { instance.process(in, frames); }), mode.word)
                << mode.what << ", " << frames << " frames";
}

// With subnormal operands taken as zero, no arithmetic of a deliverable can tell subnormal
// input from silence: both give the same samples, block after block, whatever mode the host
// left set. Only a channel handed through unchanged (a copy, no arithmetic) keeps its
// subnormal samples, so those copies count as zero.
TEST_P(FloatMode, SubnormalInputSoundsLikeSilence) {
    for (const HostMode& mode : kHostModes) {
        auto quiet = testhost::startedVst2(GetParam());
        auto faint = testhost::startedVst2(GetParam());
        ASSERT_TRUE(quiet && faint);
        const auto inputs = static_cast<std::uint32_t>(quiet->effect()->numInputs);
        const Channels silence(inputs, std::vector<float>(kFrames, 0.0f));
        const Channels subnormal = subnormalNoise(inputs, kFrames);
        for (int block = 0; block < 4; ++block) {
            testhost::BlockResult fromSilence, fromSubnormal;
            modeAfter(mode.word, [&] {
                fromSilence = quiet->runBlock(testhost::ProcessMode::Replacing, silence, kFrames);
                fromSubnormal = faint->runBlock(testhost::ProcessMode::Replacing, subnormal, kFrames);
            });
            ASSERT_TRUE(soundsLike(fromSilence.outputs, fromSubnormal.outputs, subnormal)) << mode.what << ", block " << block;
        }
    }
}

// The host's rounding never reaches the signal: noise gives the same bits under every mode.
TEST_P(FloatMode, OutputIsTheSameWhateverModeTheHostSet) {
    Channels reference;
    for (const HostMode& mode : kHostModes) {
        auto vst = testhost::startedVst2(GetParam());
        ASSERT_NE(vst, nullptr);
        const Channels in = testhost::noise(static_cast<std::uint32_t>(vst->effect()->numInputs), kFrames);
        testhost::BlockResult result;
        modeAfter(mode.word, [&] {
            for (int block = 0; block < 3; ++block) result = vst->runBlock(testhost::ProcessMode::Replacing, in, kFrames);
        });
        if (&mode == &kHostModes[0])
            reference = result.outputs;
        else
            EXPECT_TRUE(sameBits(reference, result.outputs)) << mode.what;
    }
}

INSTANTIATE_TEST_SUITE_P(EveryDeliverable, FloatMode, ::testing::ValuesIn(vst3host::bundleNames()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

}  // namespace
