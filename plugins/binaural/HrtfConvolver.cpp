#include "HrtfConvolver.h"

#include <cmath>
#include <cstring>

namespace binaural {

namespace {

// The channels whose right-ear filter is the left one negated: Y, T and V.
constexpr bool kChangesSign[HrtfConvolver::kChannels] = {false, false, true, false, false, false, true, false, true};

// sum[t] += Σ_k filter[k] · x[t − k] for t < frames, tap after tap (each frame's terms in
// tap order, so vectorising over frames keeps every frame's bits).
inline void accumulate(const float* filter, int taps, const float* x, int frames, float* sum) {
    for (int k = 0; k < taps; ++k) {
        const float coefficient = filter[k];
        const float* from = x - k;
        for (int t = 0; t < frames; ++t) sum[t] += coefficient * from[t];
    }
}

using ConvolveFunction = void (*)(const float* const*, const float*, int, int, int, float*, float*);

inline void convolveBody(const float* const* starts, const float* filters, int taps, int channels, int frames,
                         float* even, float* odd) {
    for (int t = 0; t < frames; ++t) even[t] = odd[t] = 0.0f;
    for (int c = 0; c < channels; ++c)
        accumulate(filters + c * taps, taps, starts[c], frames, kChangesSign[c] ? odd : even);
}

void convolveSse2(const float* const* starts, const float* filters, int taps, int channels, int frames, float* even,
                  float* odd) {
    convolveBody(starts, filters, taps, channels, frames, even, odd);
}

// As the decoder does: on x86-64 Linux the same loop also compiled for AVX2 and AVX-512,
// chosen by what the processor has; the same IEEE operations, never fused. Windows builds
// keep SSE2: their compiler does not align wide stack spills.
#if defined(__x86_64__) && !defined(_WIN32)
#define ORVA_BINAURAL_WIDE 1
__attribute__((target("avx2"))) void convolveAvx2(const float* const* starts, const float* filters, int taps,
                                                  int channels, int frames, float* even, float* odd) {
    convolveBody(starts, filters, taps, channels, frames, even, odd);
}
#if defined(__clang__)
__attribute__((target("avx512f")))
#else
__attribute__((target("avx512f", "prefer-vector-width=512")))
#endif
void convolveAvx512(const float* const* starts, const float* filters, int taps, int channels, int frames,
                    float* even, float* odd) {
    convolveBody(starts, filters, taps, channels, frames, even, odd);
}
#endif

ConvolveFunction chooseConvolve() {
#if ORVA_BINAURAL_WIDE
    __builtin_cpu_init();  // this runs while the library loads, perhaps before the runtime's own
    if (__builtin_cpu_supports("avx512f")) return convolveAvx512;
    if (__builtin_cpu_supports("avx2")) return convolveAvx2;
#endif
    return convolveSse2;
}

const ConvolveFunction convolveFrames = chooseConvolve();

}  // namespace

const FilterSet& filterSetFor(double sampleRate) {
    const FilterSet* nearest = &kFilterSets[0];
    for (const FilterSet& set : kFilterSets)
        if (std::fabs(set.rate - sampleRate) < std::fabs(nearest->rate - sampleRate)) nearest = &set;
    return *nearest;
}

void HrtfConvolver::clear() {
    std::memset(buffers_, 0, sizeof buffers_);
    for (int c = 0; c < kChannels; ++c) chunkStarts_[c] = buffers_[c] + kHistory;
}

void HrtfConvolver::clearSecondOrder() {
    for (int c = 4; c < kChannels; ++c) std::memset(buffers_[c], 0, sizeof buffers_[c]);
}

void HrtfConvolver::convolve(const float* filters, int taps, int channels, int frames, float* even, float* odd) {
    if (frames <= 0) return;
    convolveFrames(chunkStarts_, filters, taps, channels, frames, even, odd);
    // The last kHistory frames move to the front for the next chunk.
    for (int c = 0; c < kChannels; ++c) std::memmove(buffers_[c], buffers_[c] + frames, sizeof(float) * kHistory);
}

}  // namespace binaural
