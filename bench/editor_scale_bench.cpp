// Opening every editor library until its first paint on X11 at 100, 150 and 200 %: the
// larger scales draw four times the pixels from larger bitmaps (loaded at their first draw).
// Run under xvfb-run -a: build/linux-x86_64/bench/orva_bench --benchmark_filter=OpenEditorAtScale
#include <benchmark/benchmark.h>

#include <string>

#include "X11EditorWindow.h"

namespace {

const char* const kEditors[] = {"orva_panner_master_ui", "orva_field_ui", "orva_zoom_ui", "orva_decoder_ui",
                                "halvane",               "orva_binaural", "orva_encoder", "orva_rotator"};

void BM_OpenEditorAtScale(benchmark::State& state) {
    const char* library = kEditors[state.range(0)];
    const int percent = int(state.range(1));
    X11EditorWindow window(library, percent);
    state.SetLabel(std::string(library) + " at " + std::to_string(percent) + " %");
    benchmarkOpenEditor(state, window);
}
BENCHMARK(BM_OpenEditorAtScale)
    ->ArgsProduct({{0, 1, 2, 3, 4, 5, 6, 7}, {100, 150, 200}})
    ->Unit(benchmark::kMillisecond);

}  // namespace
