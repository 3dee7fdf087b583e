#include "PeerCases.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "Glide.h"
#include "PeerTable.h"

namespace peers {

namespace {

using benchsupport::kBlockFrames;
using benchsupport::PluginBlocks;

// Enough blocks for every glide to reach its fixed point before timing starts.
constexpr int kWarmUpBlocks = 400;
const char kPeerDir[] = "/usr/lib/x86_64-linux-gnu/iem-plugin-suite/vst/";
constexpr int kGlideSteps = 4096;

// CPU time per sample frame (the machine's cores are shared, so not wall time).
void reportPerFrame(benchmark::State& state, double framesPerIteration) {
    state.counters[kPerFrameCounter] =
        benchmark::Counter(static_cast<double>(state.iterations()) * framesPerIteration,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Settled: the parameters stay as set. Moving: one parameter takes a new value before
// every block, as under automation, so no glide ever settles.
void timeBlocks(benchmark::State& state, const std::string& path, const Side& side, bool moving) {
    PluginBlocks blocks(path, side.settings, kWarmUpBlocks);
    if (!blocks.ready()) {
        state.SkipWithError(("cannot load " + path).c_str());
        return;
    }
    float value = side.moving.value;
    for (auto _ : state) {
        if (moving) {
            value = value < 0.5f ? value + 0.001f : 0.1f;
            blocks.setParameter(side.moving.index, value);
        }
        blocks.processBlock();
    }
    reportPerFrame(state, kBlockFrames);
    state.counters[kOutputsCounter] = blocks.outputCount();
}

// The latency of one glide step: a chain of steps, each waiting for the one before, as
// every coefficient's recurrence does once per frame while it moves.
void glideStepLatency(benchmark::State& state) {
    double value = 0.25;
    double stepTarget = bformat::kGlideStep * 0.75;
    for (auto _ : state) {
        benchmark::DoNotOptimize(stepTarget);
        for (int i = 0; i < kGlideSteps; ++i) value = bformat::glideStep(value, stepTarget);
        benchmark::DoNotOptimize(value);
    }
    reportPerFrame(state, kGlideSteps);
}

// The latency of one tick of the filter stage's loop (its three assignments, in float):
// a chain of ticks on a noise-like input, each waiting for the state the one before left.
// The two stages' loops run side by side, so one tick per frame is the filter's floor.
void filterTickLatency(benchmark::State& state) {
    float input[kGlideSteps];
    std::uint32_t seed = 7u;
    for (float& x : input) {
        seed = seed * 1664525u + 1013904223u;
        x = static_cast<float>(seed >> 8) / 16777216.0f - 0.5f;
    }
    float f = 0.13f, damping = 0.6f, low = 0.0f, band = 0.0f;
    for (auto _ : state) {
        benchmark::DoNotOptimize(f);
        benchmark::DoNotOptimize(damping);
        for (const float x : input) {
            const float high = x - low - damping * band;
            band = f * high + band;
            low = f * band + low;
        }
        benchmark::DoNotOptimize(low);
    }
    reportPerFrame(state, kGlideSteps);
}

}  // namespace

std::string caseName(const char* pair, Mode mode, Runner runner) {
    return std::string(pair) + (mode == Mode::Settled ? "/settled" : "/moving") +
           (runner == Runner::Ours ? "/orva" : "/iem");
}

void registerCases() {
    benchmark::RegisterBenchmark(kGlideStepCase, glideStepLatency);
    benchmark::RegisterBenchmark(kFilterTickCase, filterTickLatency);
    for (const PeerPair& pair : peerPairs())
        for (Mode mode : {Mode::Settled, Mode::Moving}) {
            const bool moving = mode == Mode::Moving;
            benchmark::RegisterBenchmark(caseName(pair.name, mode, Runner::Ours).c_str(),
                                         [&pair, moving](benchmark::State& state) {
                                             timeBlocks(state, testhost::pluginPath(pair.ours.library), pair.ours,
                                                        moving);
                                         });
            benchmark::RegisterBenchmark(caseName(pair.name, mode, Runner::Peer).c_str(),
                                         [&pair, moving](benchmark::State& state) {
                                             timeBlocks(state, std::string(kPeerDir) + pair.peer.library,
                                                        pair.peer, moving);
                                         });
        }
}

}  // namespace peers
