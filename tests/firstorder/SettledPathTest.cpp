// Each glided kernel, once its coefficients sit on the glide's fixed point, runs blocks
// without the recurrence, several frames at once. Here a copy with that shortcut turned
// off runs the same blocks through the recurrence: the samples must be the same bits,
// settled and after a target changes (gliding blocks of whole chunks and with a rest),
// replacing and accumulating, and at every frame width the same as two frames a step.
// Setting 2 moves only some coefficients (the left source's gains, the Z turn, the zoom's
// turns): the others stay on their fixed point while these glide, which the moving blocks'
// shortcuts for values holding still take.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "FieldRotator.h"
#include "PanEncoder.h"
#include "PluginFixture.h"
#include "WideFrames.h"
#include "ZoomTransform.h"

namespace {

// Targets for `setting` 0 (the settled one) and 1 (a change), and one block's processing.
struct PanKernel {
    using Kernel = PanEncoder;
    static constexpr int kInputs = 2;
    static void setTargets(Kernel& k, int setting) {
        const double left[4] = {0.7, setting == 0 ? -0.31 : -0.11, 0.52, 0.05};
        const double right[4] = {0.6, 0.33, setting == 1 ? -0.58 : -0.48, -0.2};
        k.setTargets(left, right);
    }
    static void process(Kernel& k, const float* const* in, float* const* out, std::int32_t frames, bool accumulate) {
        if (accumulate)
            k.processAccumulating(in[0], in[1], out, frames);
        else
            k.processReplacing(in[0], in[1], out, frames);
    }
};

struct FieldKernel {
    using Kernel = FieldRotator;
    static constexpr int kInputs = 4;
    static void setTargets(Kernel& k, int setting) {
        // Order 3 turns about X, Y, then Z; order 4 about Y, Z, X.
        k.setTargets(setting == 1 ? -1.9 : -0.9, 2.2, setting == 2 ? -3.6 : -4.1, setting == 1 ? 4 : 3);
    }
    static void process(Kernel& k, const float* const* in, float* const* out, std::int32_t frames, bool accumulate) {
        if (accumulate)
            k.processAccumulating(in, out, frames);
        else
            k.processReplacing(in, out, frames);
    }
};

struct ZoomKernel {
    using Kernel = ZoomTransform;
    static constexpr int kInputs = 4;
    static void setTargets(Kernel& k, int setting) {
        const int moved = setting == 1 ? 1 : 0;
        k.setTargets(setting == 2 ? 1.6 : 1.1, -0.4 + 0.3 * moved, 0.6 - moved);
    }
    static void process(Kernel& k, const float* const* in, float* const* out, std::int32_t frames, bool accumulate) {
        if (accumulate)
            k.processAccumulating(in, out, frames);
        else
            k.processReplacing(in, out, frames);
    }
};

template <typename T>
class SettledPath : public ::testing::Test {};
using Kernels = ::testing::Types<PanKernel, FieldKernel, ZoomKernel>;
TYPED_TEST_SUITE(SettledPath, Kernels);

constexpr int kOutputs = 4;

struct Block {
    std::int32_t frames;
    int setting;
    bool settled;  // the shortcut's copy is expected to skip the recurrence
};

// Runs the blocks through `kernel` on consecutive stretches of the input, each block's
// outputs starting as 0.25 (what accumulating adds to); the output bits of all blocks.
template <typename Traits>
std::vector<std::uint32_t> renderBits(typename Traits::Kernel& kernel, const firstorder::Signal& in,
                                      const std::vector<Block>& blocks, bool accumulate, bool expectShortcut) {
    std::vector<std::uint32_t> bits;
    std::size_t at = 0;
    for (const Block& b : blocks) {
        Traits::setTargets(kernel, b.setting);
        std::vector<std::vector<float>> out(kOutputs, std::vector<float>(static_cast<std::size_t>(b.frames) + 1, 0.25f));
        const float* inPtr[4] = {};
        for (int c = 0; c < Traits::kInputs; ++c) inPtr[c] = in[c].data() + at;
        float* outPtr[kOutputs] = {out[0].data(), out[1].data(), out[2].data(), out[3].data()};
        Traits::process(kernel, inPtr, outPtr, b.frames, accumulate);
        if (b.frames > 0) {
            EXPECT_EQ(kernel.settledShortcut().tookLast, expectShortcut && b.settled) << b.frames;
        }
        for (const auto& channel : out)
            for (float sample : channel) {
                std::uint32_t word;
                std::memcpy(&word, &sample, sizeof word);
                bits.push_back(word);
            }
        at += static_cast<std::size_t>(b.frames);
    }
    return bits;
}

TYPED_TEST(SettledPath, ShortcutGivesTheRecurrenceBits) {
    using Traits = TypeParam;
    // Settled blocks of even, odd and empty lengths, then target changes that glide: an
    // angle alone, then more.
    const std::vector<Block> blocks = {{512, 0, true},  {37, 0, true},   {1, 0, true},    {0, 0, true},
                                       {2, 0, true},    {512, 2, false}, {37, 2, false},  {511, 1, false},
                                       {512, 1, false}, {64, 0, false}};
    std::int32_t total = 0;
    for (const Block& b : blocks) total += b.frames;
    const auto in = firstorder::wobbleSignal(Traits::kInputs, total);
    const auto warmUp = firstorder::wobbleSignal(Traits::kInputs, 4096);

    using bformat::FrameWidth;
    for (bool accumulate : {false, true}) {
        SCOPED_TRACE(accumulate ? "accumulating" : "replacing");
        // The reference: two frames a step, the recurrence on every block.
        std::vector<std::uint32_t> reference;
        for (FrameWidth width : {FrameWidth::Two, FrameWidth::Four, FrameWidth::Eight}) {
            SCOPED_TRACE(static_cast<int>(width));
            const bformat::ScopedFrameWidthLimit limit(width);
            typename Traits::Kernel shortcut;
            Traits::setTargets(shortcut, 0);
            // 30 blocks of 4096 frames take every glide of these targets to its fixed point.
            std::vector<std::vector<float>> scratch(kOutputs, std::vector<float>(4096));
            const float* warmPtr[4] = {};
            for (int c = 0; c < Traits::kInputs; ++c) warmPtr[c] = warmUp[c].data();
            float* scratchPtr[kOutputs] = {scratch[0].data(), scratch[1].data(), scratch[2].data(), scratch[3].data()};
            for (int i = 0; i < 30; ++i) Traits::process(shortcut, warmPtr, scratchPtr, 4096, false);
            ASSERT_TRUE(shortcut.settledShortcut().tookLast) << "the warm-up did not settle";

            typename Traits::Kernel recurrence = shortcut;
            recurrence.settledShortcut().allowed = false;
            const auto fast = renderBits<Traits>(shortcut, in, blocks, accumulate, true);
            const auto plain = renderBits<Traits>(recurrence, in, blocks, accumulate, false);
            if (reference.empty()) reference = plain;
            EXPECT_EQ(fast, reference);
            EXPECT_EQ(plain, reference);
        }
    }
}

}  // namespace
