#include "RigDecoding.h"

#include <algorithm>
#include <atomic>
#include <type_traits>

#include "WideFrames.h"

// Clang (the sanitizer and fuzzing builds) takes no vector-width preference here.
#if defined(__clang__)
#define ORVA_TARGET_AVX512 __attribute__((target("avx512f")))
#else
#define ORVA_TARGET_AVX512 __attribute__((target("avx512f", "prefer-vector-width=512")))
#endif
namespace rig {

namespace {

// Where wide frames are built (x86-64 Linux) the sums also exist compiled for AVX2 and
// AVX-512 (four and eight doubles per instruction), chosen at run time by what the
// processor has; elsewhere SSE2 pairs. All do the same IEEE additions and multiplications
// in the same order (never fused), so their results are equal.

using bformat::FrameOct;
using bformat::FramePair;
using bformat::FrameQuad;
using bformat::kLaneFrames;
using bformat::loadFrames;
using bformat::NarrowerLane;
using bformat::storeFrames;

// The frames from n, one per lane: every channel the table reads is loaded (widened to
// double) before any output is written, so the outputs may be the input buffers. Each
// speaker's sum runs over the channels in the table's order, then takes the volume; the
// channel count is a template argument so the sum is unrolled and the inputs stay in
// registers while every speaker's sum is formed from them.
template <typename Lane, int channelCount>
inline __attribute__((always_inline)) void decodeFrames(const RigTable& table,
                                                        const double (*coefficients)[kChannelCount],
                                                        const float* const* inputs, float* const* outputs,
                                                        std::int32_t n, double volume) {
    Lane in[channelCount];
    for (int j = 0; j < channelCount; ++j) in[j] = loadFrames<Lane>(inputs[table.channels[j]] + n);
    for (int k = 0; k < table.speakerCount; ++k) {
        const double* row = coefficients[k];
        Lane sum = row[0] * in[0];
        for (int j = 1; j < channelCount; ++j) sum = sum + row[j] * in[j];
        storeFrames(outputs[k] + n, sum * volume);
    }
}

// Frames [n, end) in steps of Lane's width while a whole step fits, the rest in ever
// narrower steps down to single frames.
template <typename Lane, int channelCount>
inline __attribute__((always_inline)) void runBody(const RigTable& table, const double (*coefficients)[kChannelCount],
                                                   const float* const* inputs, float* const* outputs,
                                                   std::int32_t n, std::int32_t end, double volume) {
    for (; n + kLaneFrames<Lane> <= end; n += kLaneFrames<Lane>)
        decodeFrames<Lane, channelCount>(table, coefficients, inputs, outputs, n, volume);
    if constexpr (!std::is_same_v<Lane, double>)
        runBody<NarrowerLane<Lane>, channelCount>(table, coefficients, inputs, outputs, n, end, volume);
}

using RunFunction = void (*)(const RigTable&, const double (*)[kChannelCount], const float* const*, float* const*,
                             std::int32_t, std::int32_t, double);

// One compiled variant of runBody per instruction set.
template <int channelCount>
void runSse2(const RigTable& table, const double (*coefficients)[kChannelCount], const float* const* inputs,
             float* const* outputs, std::int32_t offset, std::int32_t frames, double volume) {
    runBody<FramePair, channelCount>(table, coefficients, inputs, outputs, offset, offset + frames, volume);
}

#if ORVA_WIDE_FRAMES
template <int channelCount>
__attribute__((target("avx2"))) void runAvx2(const RigTable& table, const double (*coefficients)[kChannelCount],
                                             const float* const* inputs, float* const* outputs, std::int32_t offset,
                                             std::int32_t frames, double volume) {
    runBody<FrameQuad, channelCount>(table, coefficients, inputs, outputs, offset, offset + frames, volume);
}

template <int channelCount>
ORVA_TARGET_AVX512 void runAvx512(
    const RigTable& table, const double (*coefficients)[kChannelCount], const float* const* inputs,
    float* const* outputs, std::int32_t offset, std::int32_t frames, double volume) {
    runBody<FrameOct, channelCount>(table, coefficients, inputs, outputs, offset, offset + frames, volume);
}
#endif

template <template <int> class Variant>
RunFunction forChannels(int channelCount) {
    switch (channelCount) {
        case 3: return Variant<3>::function;
        case 4: return Variant<4>::function;
        case 5: return Variant<5>::function;
        case 8: return Variant<8>::function;
        default: return Variant<9>::function;
    }
}

template <int c>
struct Sse2Run {
    static constexpr RunFunction function = runSse2<c>;
};
#if ORVA_WIDE_FRAMES
template <int c>
struct Avx2Run {
    static constexpr RunFunction function = runAvx2<c>;
};
template <int c>
struct Avx512Run {
    static constexpr RunFunction function = runAvx512<c>;
};
#endif

SumWidth processorWidth() {
#if ORVA_WIDE_FRAMES
    if (__builtin_cpu_supports("avx512f")) return SumWidth::Avx512;
    if (__builtin_cpu_supports("avx2")) return SumWidth::Avx2;
#endif
    return SumWidth::Sse2;
}

std::atomic<int> widthLimit{static_cast<int>(SumWidth::Avx512)};

RunFunction runFor(int channelCount) {
    const int width = std::min(static_cast<int>(widestSumWidth()), widthLimit.load(std::memory_order_relaxed));
#if ORVA_WIDE_FRAMES
    if (width == static_cast<int>(SumWidth::Avx512)) return forChannels<Avx512Run>(channelCount);
    if (width == static_cast<int>(SumWidth::Avx2)) return forChannels<Avx2Run>(channelCount);
#endif
    (void)width;
    return forChannels<Sse2Run>(channelCount);
}

}  // namespace

SumWidth widestSumWidth() {
    static const SumWidth available = processorWidth();
    return available;
}

void limitSumWidth(SumWidth limit) { widthLimit.store(static_cast<int>(limit), std::memory_order_relaxed); }

void BlendedMatrix::prepare(const RigTable& table, float blend) {
    if (table_ == &table && blend_ == blend) return;
    table_ = &table;
    blend_ = blend;
    const double m = blend;
    for (int k = 0; k < table.speakerCount; ++k)
        for (int j = 0; j < table.channelCount; ++j)
            coefficients_[k][j] =
                static_cast<double>(table.controlledAt(k, j)) + m * static_cast<double>(table.differenceAt(k, j));
}

void BlendedMatrix::decode(const float* const* inputs, float* const* outputs, std::int32_t offset, std::int32_t frames,
                           float volume) const {
    if (!table_) return;
    const RigTable& table = *table_;
    runFor(table.channelCount)(table, coefficients_, inputs, outputs, offset, frames, volume);
    silence(outputs, table.speakerCount, offset, frames);
}

void decodeStereo(const float* const* inputs, float* const* outputs, std::int32_t offset, std::int32_t frames,
                  float volume) {
    const double g = volume;
    const double w = kStereoW;
    for (std::int32_t i = offset; i < offset + frames; ++i) {
        const double inW = inputs[W][i];
        const double inY = inputs[Y][i];
        const float left = static_cast<float>((kStereoY * inY + w * inW) * g);
        const float right = static_cast<float>((w * inW - kStereoY * inY) * g);
        outputs[0][i] = left;
        outputs[1][i] = right;
    }
    silence(outputs, 2, offset, frames);
}

void silence(float* const* outputs, int firstOutput, std::int32_t offset, std::int32_t frames) {
    for (int k = firstOutput; k < kMaxSpeakers; ++k) std::fill(outputs[k] + offset, outputs[k] + offset + frames, 0.0f);
}

}  // namespace rig
