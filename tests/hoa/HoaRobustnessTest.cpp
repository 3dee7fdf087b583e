// Bad input to orva_encoder and orva_rotator, called as a host's audio thread calls them:
// NaN and infinite samples and parameter values, 0-frame blocks, the order changed
// mid-stream, blocks larger than announced. Output stays finite, and (on Linux, where the
// program counts every malloc of the process) no process call allocates.
#include <cmath>
#include <limits>

#include "HoaPluginFixture.h"

#if ORVA_COUNT_ALLOCATIONS
#include "AllocationCount.h"
#else
long allocationCount() { return 0; }
#endif

namespace {

using namespace hoatest;

TEST(HoaRobustness, BadInputNeverCrashesAllocatesOrLeavesNonFiniteOutput) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    constexpr std::int32_t kAnnounced = 256;
    constexpr std::int32_t kLargest = 9000;  // beyond the announced block and the glide's piece
    for (const char* library : {"orva_encoder", "orva_rotator"}) {
        Loaded plugin(library);
        ASSERT_TRUE(plugin.ready());
        plugin.host.blockSize = kAnnounced;
        plugin.host.dispatch(effSetBlockSize, 0, kAnnounced);
        AEffect* e = plugin.host.effect();
        std::vector<std::vector<float>> in(std::size_t(e->numInputs), std::vector<float>(kLargest));
        std::vector<std::vector<float>> out(std::size_t(e->numOutputs), std::vector<float>(kLargest));
        std::vector<float*> ip, op;
        for (auto& c : in) ip.push_back(c.data());
        for (auto& c : out) op.push_back(c.data());
        const Channels signal = noise(e->numInputs, kLargest, 3);
        const float badValues[] = {nan, inf, -inf, 2.5f, -1.0f};
        const std::int32_t sizes[] = {0, 1, 37, kAnnounced, 4096, kLargest, 0, 513};
        std::uint32_t step = 0;
        for (int round = 0; round < 40; ++round) {
            for (std::size_t c = 0; c < in.size(); ++c) {
                in[c] = signal[c];
                for (std::size_t n = (c + round) % 7; n < in[c].size(); n += 97) in[c][n] = badValues[(n / 97) % 3];
            }
            const std::int32_t frames = sizes[round % 8];
            // Every parameter to a bad value, a sane one or a new order, in turn.
            for (std::int32_t i = 0; i < e->numParams; ++i) {
                step = step * 1664525u + 1013904223u;
                const float value = (round % 3 == 0) ? badValues[(step >> 8) % 5] : float(step >> 8) / float(1u << 24);
                plugin.host.setParameter(i, value);
            }
            const long before = allocationCount();
            if (round % 2)
                e->processReplacing(e, ip.data(), op.data(), frames);
            else
                e->process(e, ip.data(), op.data(), frames);
            EXPECT_EQ(allocationCount(), before) << library << " round " << round;
            for (std::size_t c = 0; c < out.size(); ++c)
                for (std::int32_t n = 0; n < frames; ++n)
                    ASSERT_TRUE(std::isfinite(out[c][std::size_t(n)])) << library << " round " << round << " channel " << c;
            if (round % 2 == 0)
                for (auto& c : out) std::fill(c.begin(), c.end(), 0.0f);  // accumulating: start from silence
        }
        // In place: the first outputs on the inputs' buffers.
        std::vector<float*> shared = op;
        for (std::size_t c = 0; c < ip.size(); ++c) shared[c] = ip[c];
        e->processReplacing(e, ip.data(), shared.data(), 300);
        for (std::size_t c = 0; c < std::min(in.size(), out.size()); ++c)
            for (std::int32_t n = 0; n < 300; ++n) ASSERT_TRUE(std::isfinite(in[c][std::size_t(n)])) << library;
    }
}

}  // namespace
