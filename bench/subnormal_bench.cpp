// What subnormal input costs each deliverable: the same noise at full scale and scaled into
// the subnormal range (2^-126 times noise in [-0.5, 0.5)), through processReplacing in blocks
// of 512 frames, as an upstream plug-in's fading output reaches it. The ratio of the two
// per-frame times is the figure to read. Run:
//   build/linux-x86_64/bench/orva_bench --benchmark_filter=Subnormal
#include <benchmark/benchmark.h>

#include "PluginBlocks.h"

namespace {

using benchsupport::kBlockFrames;
constexpr int kWarmUpBlocks = 50;
constexpr float kSubnormalScale = 0x1p-126f;

void blocks(benchmark::State& state, const char* library, float inputScale) {
    benchsupport::PluginBlocks instance(testhost::pluginPath(library), {}, kWarmUpBlocks, inputScale);
    if (!instance.ready()) {
        state.SkipWithError("cannot load the library");
        return;
    }
    for (auto _ : state) instance.processBlock();
    state.counters["per_frame"] = benchmark::Counter(static_cast<double>(state.iterations()) * kBlockFrames,
                                                     benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void noise(benchmark::State& state, const char* library) { blocks(state, library, 1.0f); }
void subnormal(benchmark::State& state, const char* library) { blocks(state, library, kSubnormalScale); }

}  // namespace

#define ORVA_SUBNORMAL_CASES(name, library)                             \
    BENCHMARK_CAPTURE(noise, Subnormal_##name##_Noise, library);        \
    BENCHMARK_CAPTURE(subnormal, Subnormal_##name##_Subnormal, library)

ORVA_SUBNORMAL_CASES(PannerEffect, "orva_panner_effect");
ORVA_SUBNORMAL_CASES(PannerEffectUi, "orva_panner_effect_ui");
ORVA_SUBNORMAL_CASES(PannerMaster, "orva_panner_master");
ORVA_SUBNORMAL_CASES(PannerMasterUi, "orva_panner_master_ui");
ORVA_SUBNORMAL_CASES(Field, "orva_field");
ORVA_SUBNORMAL_CASES(FieldUi, "orva_field_ui");
ORVA_SUBNORMAL_CASES(Zoom, "orva_zoom");
ORVA_SUBNORMAL_CASES(ZoomUi, "orva_zoom_ui");
ORVA_SUBNORMAL_CASES(DecoderUi, "orva_decoder_ui");
ORVA_SUBNORMAL_CASES(RigDecoder, "halvane");
ORVA_SUBNORMAL_CASES(Filter, "qel_filter");
ORVA_SUBNORMAL_CASES(Convert, "orva_convert");
ORVA_SUBNORMAL_CASES(Binaural, "orva_binaural");
