#include "RigDecoding.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <type_traits>


// Clang (the sanitizer and fuzzing builds) takes no vector-width preference here.
#if defined(__clang__)
#define ORVA_TARGET_AVX512 __attribute__((target("avx512f")))
#else
#define ORVA_TARGET_AVX512 __attribute__((target("avx512f", "prefer-vector-width=512")))
#endif
// The wide helpers pass vectors by value but are always inlined into functions compiled
// for the instruction set, so the calling convention the warning is about never applies.
#pragma GCC diagnostic ignored "-Wpsabi"

namespace rig {

namespace {

// On x86-64 Linux the sums also exist compiled for AVX2 and AVX-512 (four and eight doubles
// per instruction), chosen at run time by what the processor has. All do the same IEEE
// additions and multiplications in the same order (never fused), so their results are
// equal. Windows builds keep SSE2 only: their compiler does not align wide stack spills.
#if defined(__x86_64__) && !defined(_WIN32)
#define ORVA_RIG_WIDE_SUMS 1
#endif

// Frames side by side, one per lane, in double precision.
using FramePair = double __attribute__((vector_size(16)));
using FrameQuad = double __attribute__((vector_size(32)));
using FrameOct = double __attribute__((vector_size(64)));

template <typename Lane>
constexpr std::int32_t kLaneFrames = sizeof(Lane) / sizeof(double);

using FloatPair = float __attribute__((vector_size(8)));
using FloatQuad = float __attribute__((vector_size(16)));
using FloatOct = float __attribute__((vector_size(32)));

// Floats to doubles (exact), built lane by lane: GCC then widens all lanes with one
// instruction, where __builtin_convertvector widens each half and joins them.
inline __attribute__((always_inline)) FramePair widened(FloatPair v) { return FramePair{v[0], v[1]}; }
inline __attribute__((always_inline)) FrameQuad widened(FloatQuad v) { return FrameQuad{v[0], v[1], v[2], v[3]}; }
inline __attribute__((always_inline)) FrameOct widened(FloatOct v) {
    return FrameOct{v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7]};
}

template <typename Lane>
using FloatLane = std::conditional_t<std::is_same_v<Lane, FrameOct>, FloatOct,
                                     std::conditional_t<std::is_same_v<Lane, FrameQuad>, FloatQuad, FloatPair>>;

template <typename Lane>
inline __attribute__((always_inline)) Lane loadFrames(const float* samples) {
    if constexpr (std::is_same_v<Lane, double>) {
        return *samples;
    } else {
        FloatLane<Lane> narrow;
        std::memcpy(&narrow, samples, sizeof narrow);
        return widened(narrow);
    }
}

template <typename Lane>
inline __attribute__((always_inline)) void storeFrames(float* samples, Lane value) {
    if constexpr (std::is_same_v<Lane, double>) {
        *samples = static_cast<float>(value);
    } else {
        const FloatLane<Lane> narrow = __builtin_convertvector(value, FloatLane<Lane>);
        std::memcpy(samples, &narrow, sizeof narrow);
    }
}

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

template <typename Lane>
using NarrowerLane = std::conditional_t<std::is_same_v<Lane, FrameOct>, FrameQuad,
                                        std::conditional_t<std::is_same_v<Lane, FrameQuad>, FramePair, double>>;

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

#if ORVA_RIG_WIDE_SUMS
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
#if ORVA_RIG_WIDE_SUMS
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
#if ORVA_RIG_WIDE_SUMS
    if (__builtin_cpu_supports("avx512f")) return SumWidth::Avx512;
    if (__builtin_cpu_supports("avx2")) return SumWidth::Avx2;
#endif
    return SumWidth::Sse2;
}

std::atomic<int> widthLimit{static_cast<int>(SumWidth::Avx512)};

RunFunction runFor(int channelCount) {
    const int width = std::min(static_cast<int>(widestSumWidth()), widthLimit.load(std::memory_order_relaxed));
#if ORVA_RIG_WIDE_SUMS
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
