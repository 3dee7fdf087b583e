#include "KernelCases.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "FieldRotator.h"
#include "PanEncoder.h"
#include "PeerCases.h"
#include "PluginBlocks.h"
#include "PortableMath.h"
#include "ZoomTransform.h"

namespace peers {

namespace {

using benchsupport::kBlockFrames;

// Four channels of a noise-like signal and four output channels, one block long.
struct KernelBuffers {
    std::vector<std::vector<float>> in, out;
    const float* inputs[4];
    float* outputs[4];

    KernelBuffers() : in(4, std::vector<float>(kBlockFrames)), out(4, std::vector<float>(kBlockFrames)) {
        std::uint32_t state = 99u;
        for (auto& channel : in)
            for (float& sample : channel) {
                state = state * 1664525u + 1013904223u;
                sample = static_cast<float>(state >> 8) / 16777216.0f - 0.5f;
            }
        for (int c = 0; c < 4; ++c) {
            inputs[c] = in[static_cast<std::size_t>(c)].data();
            outputs[c] = out[static_cast<std::size_t>(c)].data();
        }
    }
};

// The angle walks as the plug-ins' moving parameter does, so every block glides.
double nextAngle(double angle) { return angle < 0.5 ? angle + 0.001 : 0.1; }

void reportPerFrame(benchmark::State& state, double framesPerIteration) {
    state.counters[kPerFrameCounter] =
        benchmark::Counter(static_cast<double>(state.iterations()) * framesPerIteration,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Targets from precomputed sines: the kernel's own work only.
void pannerMoving(benchmark::State& state) {
    KernelBuffers b;
    PanEncoder encoder;
    double angle = 0.1;
    for (auto _ : state) {
        angle = nextAngle(angle);
        const double left[4] = {0.7, angle, 0.52, 0.05};
        const double right[4] = {0.6, 0.33, -angle, -0.2};
        encoder.setTargets(left, right);
        encoder.processReplacing(b.inputs[0], b.inputs[1], b.outputs, kBlockFrames);
        benchmark::DoNotOptimize(b.out[0][kBlockFrames - 1]);
    }
    reportPerFrame(state, kBlockFrames);
}

// The rotator and the zoom keep their angles' sines; one angle moves, so each block
// pays one portable sine and cosine, as in the plug-ins.
void fieldMoving(benchmark::State& state) {
    KernelBuffers b;
    FieldRotator rotator;
    double angle = 0.1;
    for (auto _ : state) {
        angle = nextAngle(angle);
        rotator.setTargets(angle, 2.2, -4.1, 0);
        rotator.processReplacing(b.inputs, b.outputs, kBlockFrames);
        benchmark::DoNotOptimize(b.out[0][kBlockFrames - 1]);
    }
    reportPerFrame(state, kBlockFrames);
}

void zoomMoving(benchmark::State& state) {
    KernelBuffers b;
    ZoomTransform zoom;
    double angle = 0.1;
    for (auto _ : state) {
        angle = nextAngle(angle);
        zoom.setTargets(angle, 0.4, 0.5);
        zoom.processReplacing(b.inputs, b.outputs, kBlockFrames);
        benchmark::DoNotOptimize(b.out[0][kBlockFrames - 1]);
    }
    reportPerFrame(state, kBlockFrames);
}

// Per block of frames, like the others: what one call adds to each frame of a block.
void sineCosine(benchmark::State& state) {
    double angle = 0.1;
    for (auto _ : state) {
        angle = nextAngle(angle);
        benchmark::DoNotOptimize(portable::sineCosine(angle));
    }
    reportPerFrame(state, kBlockFrames);
}

// Eight settled panner frames' instructions as the AVX-512 loop has them, on registers
// only (no loads or stores, no dependence between rounds): two widened inputs, then per
// channel two products, three sums (fused × 1 forms), a rounding to float and back, and
// the narrowed output. What this takes per frame no settled panner loop with these
// operations can beat on the processor.
#define ORVA_PAN_CHANNEL(out)                                                                         \
    "vmulpd %%zmm16, %%zmm0, %%zmm" out "\n vfmadd213pd %%zmm20, %%zmm21, %%zmm" out "\n"             \
    "vcvtpd2ps %%zmm" out ", %%ymm" out "\n vcvtps2pd %%ymm" out ", %%zmm" out "\n"                     \
    "vmulpd %%zmm17, %%zmm9, %%zmm8\n vfmadd213pd %%zmm20, %%zmm21, %%zmm8\n"                        \
    "vfmadd213pd %%zmm8, %%zmm21, %%zmm" out "\n vcvtpd2ps %%zmm" out ", %%ymm" out "\n"

// The same frames with each left share rounded to float precision by an exponent-scaled
// add and subtract (x + c - c, c = ±2^(e+29) from x's sign and exponent) instead of the
// round trip through float. Without the range checks an exact loop would need (float
// underflow, overflow, infinities and NaN), so no exact settled loop of this kind can beat
// it: the lower bound of the other way of rounding. zmm22 stands for the sign and exponent
// mask, zmm23 for the exponent step 29 (the values do not change the timing).
#define ORVA_PAN_CHANNEL_SCALED(out)                                                                 \
    "vmulpd %%zmm16, %%zmm0, %%zmm" out "\n vfmadd213pd %%zmm20, %%zmm21, %%zmm" out "\n"            \
    "vpandq %%zmm22, %%zmm" out ", %%zmm10\n vpaddq %%zmm23, %%zmm10, %%zmm10\n"                      \
    "vaddpd %%zmm10, %%zmm" out ", %%zmm" out "\n vsubpd %%zmm10, %%zmm" out ", %%zmm" out "\n"        \
    "vmulpd %%zmm17, %%zmm9, %%zmm8\n vfmadd213pd %%zmm20, %%zmm21, %%zmm8\n"                       \
    "vfmadd213pd %%zmm8, %%zmm21, %%zmm" out "\n vcvtpd2ps %%zmm" out ", %%ymm" out "\n"

// `rounds` rounds of eight frames with CHANNEL's instructions for each of the four outputs;
// the inputs, coefficients and constants sit in zmm16 to zmm23.
#define ORVA_PAN_ROUNDS(name, CHANNEL)                                                                 \
    __attribute__((target("avx512f"), noinline)) void name(std::int64_t rounds) {                     \
        asm volatile("vxorpd %%xmm16, %%xmm16, %%xmm16\n vxorpd %%xmm17, %%xmm17, %%xmm17\n"          \
                     "vxorpd %%xmm18, %%xmm18, %%xmm18\n vxorpd %%xmm19, %%xmm19, %%xmm19\n"          \
                     "vxorpd %%xmm20, %%xmm20, %%xmm20\n vxorpd %%xmm21, %%xmm21, %%xmm21\n"          \
                     "vxorpd %%xmm22, %%xmm22, %%xmm22\n vxorpd %%xmm23, %%xmm23, %%xmm23" ::          \
                         : "xmm16", "xmm17", "xmm18", "xmm19", "xmm20", "xmm21", "xmm22", "xmm23");   \
        for (std::int64_t i = 0; i < rounds; ++i)                                                     \
            asm volatile("vcvtps2pd %%ymm18, %%zmm0\n vcvtps2pd %%ymm19, %%zmm9\n" CHANNEL("1")       \
                             CHANNEL("2") CHANNEL("3") CHANNEL("4") ::                                \
                                 : "xmm0", "xmm1", "xmm2", "xmm3", "xmm4", "xmm8", "xmm9", "xmm10");  \
    }

ORVA_PAN_ROUNDS(pannerOperationRounds, ORVA_PAN_CHANNEL)
ORVA_PAN_ROUNDS(pannerScaledRoundingRounds, ORVA_PAN_CHANNEL_SCALED)
#undef ORVA_PAN_ROUNDS
#undef ORVA_PAN_CHANNEL
#undef ORVA_PAN_CHANNEL_SCALED

template <void (*Rounds)(std::int64_t)>
void pannerOperations(benchmark::State& state) {
    if (!__builtin_cpu_supports("avx512f")) {
        state.SkipWithError("needs AVX-512");
        return;
    }
    constexpr std::int64_t kRounds = kBlockFrames / 8;
    for (auto _ : state) Rounds(kRounds);
    reportPerFrame(state, kBlockFrames);
}

// The filter's two stages in series with the blend and the output gain, on fixed controls
// and without the silence and finiteness gates, compiled as the plug-in's AVX-512 variant:
// what the frames' arithmetic alone takes beside one tick of the loop.
struct BareStage {
    float low = 0.0f, band = 0.0f, high = 0.0f;
    float damping = 0.625f, frequency = 0.138f, gain = 0.8f;

    void tick(float input) {
        const float x = gain * input;
        high = x - low - damping * band;
        band = frequency * high + band;
        low = frequency * band + low;
    }
};

__attribute__((target("avx512f"), noinline)) float bareFilterFrames(BareStage& stage1, BareStage& stage2,
                                                                      const float* in, float* out1, float* out2) {
    BareStage first = stage1, second = stage2;
    const float inputGain = 0.6f, slope = 0.5f, outputGain = 1.2f;
    float peak = 0.0f;
    for (std::int32_t n = 0; n < kBlockFrames; ++n) {
        first.tick(in[n] * inputGain);
        second.tick(first.low);
        const float y = ((1.0f - slope) * first.low + slope * second.low) * outputGain;
        out1[n] = y;
        out2[n] = y;
        if (y > peak) peak = y;
    }
    stage1 = first;
    stage2 = second;
    return peak;
}

void filterChainedStages(benchmark::State& state) {
    if (!__builtin_cpu_supports("avx512f")) {
        state.SkipWithError("needs AVX-512");
        return;
    }
    KernelBuffers b;
    BareStage stage1, stage2;
    for (auto _ : state) {
        benchmark::DoNotOptimize(bareFilterFrames(stage1, stage2, b.inputs[0], b.outputs[0], b.outputs[1]));
        benchmark::ClobberMemory();
    }
    reportPerFrame(state, kBlockFrames);
}

}  // namespace

const char* kernelCaseOf(const char* pair) {
    if (std::strcmp(pair, "panner_effect") == 0 || std::strcmp(pair, "panner_master") == 0)
        return "kernel/panner/moving";
    if (std::strcmp(pair, "field") == 0) return "kernel/field/moving";
    if (std::strcmp(pair, "zoom") == 0) return "kernel/zoom/moving";
    return nullptr;
}

void registerKernelCases() {
    benchmark::RegisterBenchmark("kernel/panner/moving", pannerMoving);
    benchmark::RegisterBenchmark("kernel/field/moving", fieldMoving);
    benchmark::RegisterBenchmark("kernel/zoom/moving", zoomMoving);
    benchmark::RegisterBenchmark(kSineCosineCase, sineCosine);
    benchmark::RegisterBenchmark(kPannerOperationsCase, pannerOperations<pannerOperationRounds>);
    benchmark::RegisterBenchmark(kPannerScaledRoundingCase, pannerOperations<pannerScaledRoundingRounds>);
    benchmark::RegisterBenchmark(kFilterChainedStagesCase, filterChainedStages);
}

}  // namespace peers
