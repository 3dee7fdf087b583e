// Time to design a layout decoder (hull, VBAP of the 240 virtual points, mode matching,
// normalisation), which the plug-in does on a worker thread when the layout, order or
// weights change: 64 loudspeakers (a Fibonacci spiral, channels 1 to 64) and the built-in
// 24-loudspeaker dome, at fifth and first order. The target is under 50 ms for 64
// loudspeakers at fifth order. Also the signal path's steady cost.
//   build/linux-x86_64/bench/orva_layout_bench
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "AllradDesign.h"
#include "LayoutDecoderKernel.h"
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

// The signal path beside it: fifth order to 64 loudspeakers (36 × 64), blocks of 512
// frames, per frame.
void Decode64(benchmark::State& state) {
    layout::LayoutDecoderKernel kernel;
    layout::DecoderMatrix matrix;
    if (!layout::design(spiral(64), {5}, matrix).error.empty()) {
        state.SkipWithError("design failed");
        return;
    }
    kernel.exchange().back() = layout::audioMatrixFor(matrix, layout::InputFormat::Ambix);
    kernel.exchange().publish();
    std::vector<std::vector<float>> in(36, std::vector<float>(512)), out(64, std::vector<float>(512));
    std::vector<float*> inPtr, outPtr;
    for (int c = 0; c < 36; ++c) {
        for (int i = 0; i < 512; ++i) in[c][i] = 0.5f * std::sin(0.01f * static_cast<float>(i * (c + 1)));
        inPtr.push_back(in[c].data());
    }
    for (auto& v : out) outPtr.push_back(v.data());
    for (auto _ : state) {
        kernel.process(inPtr.data(), 36, outPtr.data(), 64, 512);
        benchmark::DoNotOptimize(out[63][511]);
    }
    state.SetItemsProcessed(state.iterations() * 512);
}

BENCHMARK(Design64)->Arg(5)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(Decode64)->Unit(benchmark::kMicrosecond);
BENCHMARK(DesignDome24)->Arg(5)->Unit(benchmark::kMillisecond);

}  // namespace
