// The AmbiX binaural kernel (binaural::AmbixBinaural, no plug-in around it yet) beside the
// IEM BinauralDecoder at orders 3, 5 and 7: 48 kHz, blocks of 512, 64 channels of a
// noise-like signal in, both sides settled (the kernel with its head held turned). Each
// case reports CPU time per frame and, as "latency", the frames of delay the side reports
// to its host (the kernel has none: direct convolution).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "AmbixBinaural.h"
#include "PeerCases.h"
#include "PluginBlocks.h"
#include "TestHost.h"

namespace peers {

namespace {

using benchsupport::kBlockFrames;

constexpr int kChannels = 64;
constexpr int kWarmUpBlocks = 50;
const char kPeerPath[] = "/usr/lib/x86_64-linux-gnu/iem-plugin-suite/vst/libBinauralDecoder.so";

// The peer's parameter 0: its order in eighths from "Auto".
constexpr float peerOrder(int order) { return static_cast<float>(order + 1) / 8.0f; }

void reportPerFrame(benchmark::State& state, double latency) {
    state.counters[kPerFrameCounter] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kBlockFrames,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["latency"] = latency;
}

void kernelBlocks(benchmark::State& state, int order) {
    std::vector<std::vector<float>> in(kChannels, std::vector<float>(kBlockFrames));
    std::uint32_t seed = 99u;
    for (auto& channel : in)
        for (float& sample : channel) {
            seed = seed * 1664525u + 1013904223u;
            sample = static_cast<float>(seed >> 8) / 16777216.0f - 0.5f;
        }
    const float* inputs[kChannels];
    for (int c = 0; c < kChannels; ++c) inputs[c] = in[std::size_t(c)].data();
    std::vector<float> left(kBlockFrames), right(kBlockFrames);
    const auto kernel = std::make_unique<binaural::AmbixBinaural>();
    kernel->setup(benchsupport::kSampleRateHz, order);
    kernel->setHeadTurn(18.0, -9.0, 0.0);
    for (int b = 0; b < kWarmUpBlocks; ++b) kernel->process(inputs, left.data(), right.data(), kBlockFrames);
    for (auto _ : state) {
        kernel->process(inputs, left.data(), right.data(), kBlockFrames);
        benchmark::DoNotOptimize(left.back());
        benchmark::DoNotOptimize(right.back());
    }
    reportPerFrame(state, 0.0);
}

void peerBlocks(benchmark::State& state, int order) {
    benchsupport::PluginBlocks blocks(kPeerPath, {{0, peerOrder(order)}}, kWarmUpBlocks);
    if (!blocks.ready()) {
        state.SkipWithError("cannot load the peer");
        return;
    }
    double latency = -1.0;
    {
        testhost::TestHost host(kPeerPath);
        host.sampleRate = benchsupport::kSampleRateHz;
        if (AEffect* effect = host.instantiateAndStart()) {
            host.setParameter(0, peerOrder(order));
            latency = effect->initialDelay;
        }
    }
    for (auto _ : state) blocks.processBlock();
    reportPerFrame(state, latency);
}

const bool kRegistered = [] {
    for (int order : {3, 5, 7}) {
        const std::string name = "ambix_binaural_order" + std::to_string(order);
        benchmark::RegisterBenchmark((name + "/settled/orva_kernel").c_str(),
                                     [order](benchmark::State& state) { kernelBlocks(state, order); });
        benchmark::RegisterBenchmark((name + "/settled/iem").c_str(),
                                     [order](benchmark::State& state) { peerBlocks(state, order); });
    }
    return true;
}();

}  // namespace

}  // namespace peers
