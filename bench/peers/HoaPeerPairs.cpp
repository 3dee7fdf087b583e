// The higher-order pairs of the peer comparison: orva_rotator beside SceneRotator and
// orva_encoder beside StereoEncoder at orders 3, 5 and 7 (the moving cases turn the head or
// move the source before every block), and the floors they are measured against: moving 64
// channels of float in and 64 out, a plain copy of the block's channel buffers, and reading
// 64 silent channels through.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "HoaFrames.h"
#include "HoaPeerPairs.h"
#include "PeerCases.h"

namespace peers {

namespace {

constexpr int kAmbixChannels = 64;

// Orders as each side's parameter 0 holds them: ours 1..7 in sixths, the peer's in eighths
// from "Auto".
constexpr float oursOrder(int order) { return static_cast<float>(order - 1) / 6.0f; }
constexpr float peerOrder(int order) { return static_cast<float>(order + 1) / 8.0f; }

void ambixCopy(benchmark::State& state) {
    std::vector<std::vector<float>> in(kAmbixChannels, std::vector<float>(benchsupport::kBlockFrames, 0.25f));
    std::vector<std::vector<float>> out(kAmbixChannels, std::vector<float>(benchsupport::kBlockFrames));
    for (auto _ : state) {
        for (int c = 0; c < kAmbixChannels; ++c)
            std::memcpy(out[std::size_t(c)].data(), in[std::size_t(c)].data(), sizeof(float) * benchsupport::kBlockFrames);
        benchmark::DoNotOptimize(out.back().back());
        benchmark::ClobberMemory();
    }
    state.counters[kPerFrameCounter] =
        benchmark::Counter(static_cast<double>(state.iterations()) * benchsupport::kBlockFrames,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void ambixScan(benchmark::State& state) {
    std::vector<std::vector<float>> out(kAmbixChannels, std::vector<float>(benchsupport::kBlockFrames, 0.0f));
    std::vector<float*> channels;
    for (auto& c : out) channels.push_back(c.data());
    for (auto _ : state) {
        hoa::clearChannels(channels.data(), 0, kAmbixChannels, benchsupport::kBlockFrames);
        benchmark::ClobberMemory();
    }
    state.counters[kPerFrameCounter] =
        benchmark::Counter(static_cast<double>(state.iterations()) * benchsupport::kBlockFrames,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

const bool kRegistered = (benchmark::RegisterBenchmark(kAmbixCopyCase, ambixCopy),
                          benchmark::RegisterBenchmark(kAmbixScanCase, ambixScan), true);

}  // namespace

std::vector<PeerPair> hoaPeerPairs() {
    (void)kRegistered;
    std::vector<PeerPair> pairs;
    static const char* const kRotatorNames[] = {"rotator_order3", "rotator_order5", "rotator_order7"};
    static const char* const kEncoderNames[] = {"encoder_order3", "encoder_order5", "encoder_order7"};
    const int orders[] = {3, 5, 7};
    for (int k = 0; k < 3; ++k) {
        const int order = orders[k];
        // Yaw 36°, pitch −18°, roll 72°, yaw first on both sides; the yaw moves.
        pairs.push_back({kRotatorNames[k],
                         {"orva_rotator", {{0, oursOrder(order)}, {1, 0.6f}, {2, 0.45f}, {3, 0.7f}, {4, 0.0f}}, {1, 0.1f}},
                         {"libSceneRotator.so",
                          {{0, peerOrder(order)}, {1, 1.0f}, {2, 0.6f}, {3, 0.45f}, {4, 0.7f}, {13, 0.0f}},
                          {2, 0.1f}},
                         kAmbixCopyCase});
    }
    for (int k = 0; k < 3; ++k) {
        const int order = orders[k];
        // A stereo pair 60° wide at azimuth 36°, elevation 18°; the azimuth moves.
        pairs.push_back({kEncoderNames[k],
                         {"orva_encoder", {{0, oursOrder(order)}, {1, 0.6f}, {2, 0.6f}, {3, 1.0f / 3.0f}, {7, 1.0f}}, {1, 0.1f}},
                         {"libStereoEncoder.so", {{0, peerOrder(order)}, {1, 1.0f}, {6, 0.6f}, {7, 0.55f}, {9, 0.5f + 60.0f / 720.0f}},
                          {6, 0.1f}},
                         kAmbixCopyCase});
    }
    return pairs;
}

}  // namespace peers
