// Time to design a layout decoder (hull, VBAP of the 240 virtual points, mode matching,
// normalisation), which the plug-in does on a worker thread when the layout, order or
// weights change: 64 loudspeakers (a Fibonacci spiral, channels 1 to 64) and the built-in
// 24-loudspeaker dome, at fifth and first order. The target is under 50 ms for 64
// loudspeakers at fifth order.
//   build/linux-x86_64/bench/orva_layout_bench
#include <benchmark/benchmark.h>

#include <cmath>

#include "AllradDesign.h"
#include "LayoutPresets.h"

namespace {

layout::Layout spiral(int count) {
    layout::Layout l;
    const double turn = 180.0 * (3.0 - std::sqrt(5.0));
    for (int i = 0; i < count; ++i) {
        layout::Loudspeaker s;
        s.elevation = std::asin(1.0 - (2.0 * i + 1.0) / count) * 180.0 / 3.141592653589793;
        s.azimuth = std::remainder(turn * i, 360.0);
        s.channel = i + 1;
        l.loudspeakers.push_back(s);
    }
    return l;
}

void design(benchmark::State& state, const layout::Layout& speakers) {
    const int order = static_cast<int>(state.range(0));
    layout::DecoderMatrix matrix;
    for (auto _ : state) {
        const layout::DesignReport report = layout::design(speakers, {order}, matrix);
        if (!report.error.empty()) {
            state.SkipWithError(report.error.c_str());
            return;
        }
        benchmark::DoNotOptimize(matrix.gain[0][0]);
    }
}

void Design64(benchmark::State& state) { design(state, spiral(64)); }
void DesignDome24(benchmark::State& state) {
    for (int i = 0; i < layout::presetCount(); ++i)
        if (layout::preset(i).layout.name == "Dome 24") return design(state, layout::preset(i).layout);
    state.SkipWithError("no dome preset");
}

BENCHMARK(Design64)->Arg(5)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(DesignDome24)->Arg(5)->Unit(benchmark::kMillisecond);

}  // namespace
