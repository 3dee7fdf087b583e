// Steady-state cost per sample frame of the first-order plug-ins, measured through each
// loaded library's processReplacing at block size 512, beside two third-party first-order
// plug-ins (a stereo encoder and a scene rotator) loaded through their VST 2 entry as a
// speed yardstick. Run: build/linux-x86_64/bench/orva_bench --benchmark_filter=FirstOrder
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "PluginBlocks.h"

namespace {

using benchsupport::kBlockFrames;
using benchsupport::Setting;
using BenchInstance = benchsupport::PluginBlocks;
// Enough blocks for every glide to reach its fixed point before timing starts.
constexpr int kWarmUpBlocks = 400;
const char kYardstickDir[] = "/usr/lib/x86_64-linux-gnu/iem-plugin-suite/vst/";

// CPU time per sample frame (the machine's cores are shared, so not wall time).
void reportPerFrame(benchmark::State& state) {
    state.counters["per_frame"] = benchmark::Counter(static_cast<double>(state.iterations()) * kBlockFrames,
                                                     benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void timeBlocks(benchmark::State& state, BenchInstance& instance) {
    for (auto _ : state) instance.processBlock();
    reportPerFrame(state);
}

void ours(benchmark::State& state, const char* library, std::vector<Setting> settings) {
    BenchInstance instance(testhost::pluginPath(library), settings, kWarmUpBlocks);
    if (!instance.ready()) {
        state.SkipWithError("cannot load the library");
        return;
    }
    timeBlocks(state, instance);
}

// The same with one parameter moving at every block, as under automation: the glides
// never settle, so this is the per-frame glide path.
void oursMoving(benchmark::State& state, const char* library, std::vector<Setting> settings, Setting moving) {
    BenchInstance instance(testhost::pluginPath(library), settings, kWarmUpBlocks);
    if (!instance.ready()) {
        state.SkipWithError("cannot load the library");
        return;
    }
    float value = moving.value;
    for (auto _ : state) {
        value = value < 0.5f ? value + 0.001f : 0.1f;
        instance.setParameter(moving.index, value);
        instance.processBlock();
    }
    reportPerFrame(state);
}

// The yardsticks' parameter 0 is their order; 0.25 reads "1st".
void yardstick(benchmark::State& state, const char* file) {
    BenchInstance instance(std::string(kYardstickDir) + file, {{0, 0.25f}}, kWarmUpBlocks);
    if (!instance.ready()) {
        state.SkipWithError("cannot load the yardstick");
        return;
    }
    if (instance.display(0) != "1st") {
        state.SkipWithError(("yardstick order reads " + instance.display(0)).c_str());
        return;
    }
    timeBlocks(state, instance);
}

}  // namespace

// Master: mode 1 with the pan point off centre; effect: both sources placed and levelled.
BENCHMARK_CAPTURE(ours, FirstOrder_PannerMaster, "orva_panner_master",
                  {{0, 0.8f}, {1, 0.3f}, {2, 0.25f}, {4, 0.3f}, {12, 0.6f}, {7, 0.9f}});
BENCHMARK_CAPTURE(ours, FirstOrder_PannerEffect, "orva_panner_effect", {{0, 0.3f}, {8, 0.6f}, {3, 0.9f}, {5, 0.6f}});
BENCHMARK_CAPTURE(ours, FirstOrder_Field, "orva_field", {{0, 0.1f}, {1, 0.35f}, {2, 0.8f}, {3, 0.6f}});
BENCHMARK_CAPTURE(ours, FirstOrder_Zoom, "orva_zoom", {{0, 0.3f}, {1, 0.4f}, {2, 0.2f}});
BENCHMARK_CAPTURE(oursMoving, FirstOrder_PannerMasterMoving, "orva_panner_master", {{2, 0.25f}}, {4, 0.1f});
BENCHMARK_CAPTURE(oursMoving, FirstOrder_FieldMoving, "orva_field", {{3, 0.6f}}, {0, 0.1f});
BENCHMARK_CAPTURE(oursMoving, FirstOrder_ZoomMoving, "orva_zoom", {{2, 0.2f}}, {0, 0.1f});
BENCHMARK_CAPTURE(yardstick, FirstOrder_YardstickStereoEncoder, "libStereoEncoder.so");
BENCHMARK_CAPTURE(yardstick, FirstOrder_YardstickSceneRotator, "libSceneRotator.so");
