// Settled sample loops over four or eight frames at once. On x86-64 Linux the loops also
// exist compiled for AVX2 and AVX-512, chosen at run time by what the processor has; each
// lane goes through the same IEEE operations as a single frame in `double` (conversions
// between float and double are exact or rounded to nearest, nothing is fused), so every
// width gives the same samples. Windows builds keep pairs: their compiler does not align
// wide stack spills.
#pragma once

#include <atomic>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "FramePair.h"


#if defined(__x86_64__) && !defined(_WIN32)
#define ORVA_WIDE_FRAMES 1
#endif

// The suite's one spelling of "always inline" and one target attribute per instruction set
// for compiled variants. GCC is told to prefer 512-bit vectors in the AVX-512 variants (it
// otherwise builds an eight-float widening as two halves joined); clang takes no preference.
#define ORVA_ALWAYS_INLINE inline __attribute__((always_inline))
#define ORVA_TARGET_AVX2 __attribute__((target("avx2")))
#if defined(__clang__)
#define ORVA_TARGET_AVX512 __attribute__((target("avx512f")))
#else
#define ORVA_TARGET_AVX512 __attribute__((target("avx512f", "prefer-vector-width=512")))
#endif

// The wide helpers pass vectors by value but are always inlined into functions compiled
// for the instruction set, so the calling convention the warning is about never applies.
#pragma GCC diagnostic ignored "-Wpsabi"

namespace bformat {

using FrameQuad = double __attribute__((vector_size(32)));
using FrameOct = double __attribute__((vector_size(64)));

template <typename Lane>
constexpr std::int32_t kLaneFrames = sizeof(Lane) / sizeof(double);

using FloatQuad = float __attribute__((vector_size(16)));
using FloatOct = float __attribute__((vector_size(32)));

// Floats to doubles (exact), built lane by lane: GCC then widens all lanes with one
// instruction, where __builtin_convertvector widens each half and joins them (four).
ORVA_ALWAYS_INLINE FrameQuad widened(FloatQuad v) { return FrameQuad{v[0], v[1], v[2], v[3]}; }
ORVA_ALWAYS_INLINE FrameOct widened(FloatOct v) { return FrameOct{v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7]}; }

template <typename Wide, typename Narrow>
ORVA_ALWAYS_INLINE Wide loadWide(const float* samples) {
    Narrow narrow;
    std::memcpy(&narrow, samples, sizeof narrow);
    return widened(narrow);
}

template <typename Wide, typename Narrow>
ORVA_ALWAYS_INLINE void storeWide(float* samples, Wide value) {
    const Narrow narrow = __builtin_convertvector(value, Narrow);
    std::memcpy(samples, &narrow, sizeof narrow);
}

template <>
ORVA_ALWAYS_INLINE FrameQuad loadFrames<FrameQuad>(const float* samples) {
    return loadWide<FrameQuad, FloatQuad>(samples);
}
template <>
ORVA_ALWAYS_INLINE FrameOct loadFrames<FrameOct>(const float* samples) {
    return loadWide<FrameOct, FloatOct>(samples);
}
ORVA_ALWAYS_INLINE void storeFrames(float* samples, FrameQuad value) {
    storeWide<FrameQuad, FloatQuad>(samples, value);
}
ORVA_ALWAYS_INLINE void storeFrames(float* samples, FrameOct value) { storeWide<FrameOct, FloatOct>(samples, value); }
ORVA_ALWAYS_INLINE FrameQuad roundedToFloat(FrameQuad value) { return widened(__builtin_convertvector(value, FloatQuad)); }
ORVA_ALWAYS_INLINE FrameOct roundedToFloat(FrameOct value) { return widened(__builtin_convertvector(value, FloatOct)); }

// Stores into an output buffer, adding to what it holds when accumulating.
template <bool Accumulate, typename Lane>
ORVA_ALWAYS_INLINE void emitFrames(float* samples, Lane value) {
    if (Accumulate)
        storeFrames(samples, loadFrames<Lane>(samples) + value);
    else
        storeFrames(samples, value);
}

// |v| and √v lane by lane, as std::fabs and std::sqrt give them for one value: the sign
// bit cleared, and the correctly rounded square root of every lane's IEEE instruction.
using BitsPair = long long __attribute__((vector_size(16)));
using BitsQuad = long long __attribute__((vector_size(32)));
using BitsOct = long long __attribute__((vector_size(64)));
template <typename Lane>
using LaneBits =
    std::conditional_t<sizeof(Lane) == 16, BitsPair, std::conditional_t<sizeof(Lane) == 32, BitsQuad, BitsOct>>;

template <typename Lane>
ORVA_ALWAYS_INLINE Lane magnitude(Lane v) {
    using Bits = LaneBits<Lane>;
    return reinterpret_cast<Lane>(reinterpret_cast<Bits>(v) & 0x7fffffffffffffffLL);
}

// Lane by lane; built without errno for the square root (see the zoom's build), the
// compiler turns it into one vector square root per step.
template <typename Lane>
ORVA_ALWAYS_INLINE Lane squareRoot(Lane v) {
    for (int i = 0; i < kLaneFrames<Lane>; ++i) v[i] = __builtin_sqrt(v[i]);
    return v;
}

// Frames per step of the compiled variants; tests lower the limit to compare every width.
enum class FrameWidth : int { Two, Four, Eight };

inline FrameWidth processorFrameWidth() {
#if ORVA_WIDE_FRAMES
    __builtin_cpu_init();  // this may run among the library's constructors
    if (__builtin_cpu_supports("avx512f")) return FrameWidth::Eight;
    if (__builtin_cpu_supports("avx2")) return FrameWidth::Four;
#endif
    return FrameWidth::Two;
}

inline std::atomic<int> frameWidthLimit{static_cast<int>(FrameWidth::Eight)};

inline void limitFrameWidth(FrameWidth limit) { frameWidthLimit.store(static_cast<int>(limit), std::memory_order_relaxed); }

// Lowers the limit for its lifetime and puts back the one it found, so a test that stops
// at a failed assertion leaves no lowered limit to the tests after it.
class ScopedFrameWidthLimit {
public:
    explicit ScopedFrameWidthLimit(FrameWidth limit)
        : previous_(static_cast<FrameWidth>(frameWidthLimit.load(std::memory_order_relaxed))) {
        limitFrameWidth(limit);
    }
    ~ScopedFrameWidthLimit() { limitFrameWidth(previous_); }
    ScopedFrameWidthLimit(const ScopedFrameWidthLimit&) = delete;
    ScopedFrameWidthLimit& operator=(const ScopedFrameWidthLimit&) = delete;

private:
    FrameWidth previous_;
};

// Worked out when the library loads, so the audio thread never waits on a first-use guard.
inline const FrameWidth kProcessorFrameWidth = processorFrameWidth();

inline FrameWidth frameWidth() {
    const int limit = frameWidthLimit.load(std::memory_order_relaxed);
    return static_cast<int>(kProcessorFrameWidth) < limit ? kProcessorFrameWidth : static_cast<FrameWidth>(limit);
}

// Every kernel with compiled variants goes through here: runs `task.template run<Lane>()`
// compiled for the widest instruction set the processor, the build and the limit allow,
// Lane its widest vector of frames (task's run is always inlined).
template <typename Task>
void runPairs(const Task& task) {
    task.template run<FramePair>();
}

#if ORVA_WIDE_FRAMES
template <typename Task>
ORVA_TARGET_AVX2 void runQuads(const Task& task) {
    task.template run<FrameQuad>();
}

template <typename Task>
ORVA_TARGET_AVX512 void runOcts(const Task& task) {
    task.template run<FrameOct>();
}
#endif

template <typename Task>
void runWidest(const Task& task) {
#if ORVA_WIDE_FRAMES
    switch (frameWidth()) {
        case FrameWidth::Eight: runOcts(task); return;
        case FrameWidth::Four: runQuads(task); return;
        case FrameWidth::Two: break;
    }
#endif
    runPairs(task);
}

// The vector of half as many frames (single frames after pairs).
template <typename Lane>
using NarrowerLane = std::conditional_t<std::is_same_v<Lane, FrameOct>, FrameQuad,
                                        std::conditional_t<std::is_same_v<Lane, FrameQuad>, FramePair, double>>;

// Frames [n, frames) in steps of Lane's width while a whole step fits, the rest in ever
// narrower steps down to single frames. Body has `template <typename Lane, typename C>
// void frames(const C& c, std::int32_t n) const`, c[k] giving coefficient k (here the
// settled values, the same for every lane).
template <typename Lane, typename Body>
ORVA_ALWAYS_INLINE void runLanesDown(const Body& body, const double* c, std::int32_t n, std::int32_t frames) {
    for (; n + kLaneFrames<Lane> <= frames; n += kLaneFrames<Lane>) body.template frames<Lane>(c, n);
    if constexpr (!std::is_same_v<Lane, double>) runLanesDown<NarrowerLane<Lane>>(body, c, n, frames);
}

// A settled block's frames. The coefficients and the body (its buffer pointers) are copied
// to locals inside the compiled variant: the output stores cannot then be taken to change
// them, so they stay in registers through the loop.
template <int N, typename Body>
struct SettledTask {
    const Body& body;
    const double (&c)[N];
    std::int32_t frames;

    template <typename Lane>
    ORVA_ALWAYS_INLINE void run() const {
        double fixed[N];
        for (int k = 0; k < N; ++k) fixed[k] = c[k];
        const Body local = body;
        runLanesDown<Lane>(local, fixed, 0, frames);
    }
};

// All `frames` frames of a settled block with the fixed coefficients c, in the widest
// steps available.
template <int N, typename Body>
void runSettled(const Body& body, const double (&c)[N], std::int32_t frames) {
    runWidest(SettledTask<N, Body>{body, c, frames});
}

}  // namespace bformat
