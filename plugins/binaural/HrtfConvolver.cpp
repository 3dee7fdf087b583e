#include "HrtfConvolver.h"

#include <cmath>
#include <cstring>

namespace binaural {

namespace {

// The channels that are the same for both ears (W X Z R S U, summed into E) and those whose
// right-ear filter is the left one negated (Y T V, summed into O), of the first 4 or all 9.
constexpr int kEvenChannels[] = {0, 1, 3, 4, 5, 7};
constexpr int kOddChannels[] = {2, 6, 8};
constexpr int evenCount(int channels) { return channels == 4 ? 3 : 6; }
constexpr int oddCount(int channels) { return channels == 4 ? 1 : 3; }

// Frames convolved together, their sums kept in registers across all taps: eight vector
// registers' worth for each instruction set, so eight independent additions are in flight
// (each tap's addition waits for the one before it in the same register).
constexpr int kSse2Group = 32;
constexpr int kAvx2Group = 64;
constexpr int kAvx512Group = 128;

// sum[t] += Σ_k filter[k] · x[t − k] for t < Frames, tap after tap: each frame's terms in
// tap order, so doing several frames at once keeps every frame's bits.
// Always inlined, so each instruction set's variant below compiles these loops for itself.
template <int Frames>
[[gnu::always_inline]] inline void accumulate(const float* filter, int taps, const float* x, float (&sum)[Frames]) {
    for (int k = 0; k < taps; ++k) {
        const float coefficient = filter[k];
        const float* from = x - k;
        for (int t = 0; t < Frames; ++t) sum[t] += coefficient * from[t];
    }
}

// E and O of frames [t0, t0 + Frames): channel after channel, each over its taps.
template <int Frames>
[[gnu::always_inline]] inline void convolveFrames(const float* const* starts, const float* filters, int taps, int channels, int t0,
                           float* even, float* odd) {
    float e[Frames] = {}, o[Frames] = {};
    for (int i = 0; i < evenCount(channels); ++i) {
        const int c = kEvenChannels[i];
        accumulate(filters + c * taps, taps, starts[c] + t0, e);
    }
    for (int i = 0; i < oddCount(channels); ++i) {
        const int c = kOddChannels[i];
        accumulate(filters + c * taps, taps, starts[c] + t0, o);
    }
    for (int t = 0; t < Frames; ++t) even[t0 + t] = e[t], odd[t0 + t] = o[t];
}

using ConvolveFunction = void (*)(const float* const*, const float*, int, int, int, float*, float*);

template <int Group>
[[gnu::always_inline]] inline void convolveBody(const float* const* starts, const float* filters, int taps, int channels, int frames,
                         float* even, float* odd) {
    int t = 0;
    for (; t + Group <= frames; t += Group) convolveFrames<Group>(starts, filters, taps, channels, t, even, odd);
    for (; t + kSse2Group <= frames; t += kSse2Group)
        convolveFrames<kSse2Group>(starts, filters, taps, channels, t, even, odd);
    for (; t < frames; ++t) convolveFrames<1>(starts, filters, taps, channels, t, even, odd);
}

void convolveSse2(const float* const* starts, const float* filters, int taps, int channels, int frames, float* even,
                  float* odd) {
    convolveBody<kSse2Group>(starts, filters, taps, channels, frames, even, odd);
}

// As the decoder does: on x86-64 Linux the same loop also compiled for AVX2 and AVX-512,
// chosen by what the processor has; the same IEEE operations, never fused. Windows builds
// keep SSE2: their compiler does not align wide stack spills.
#if defined(__x86_64__) && !defined(_WIN32)
#define ORVA_BINAURAL_WIDE 1
__attribute__((target("avx2"))) void convolveAvx2(const float* const* starts, const float* filters, int taps,
                                                  int channels, int frames, float* even, float* odd) {
    convolveBody<kAvx2Group>(starts, filters, taps, channels, frames, even, odd);
}
#if defined(__clang__)
__attribute__((target("avx512f")))
#else
__attribute__((target("avx512f", "prefer-vector-width=512")))
#endif
void convolveAvx512(const float* const* starts, const float* filters, int taps, int channels, int frames,
                    float* even, float* odd) {
    convolveBody<kAvx512Group>(starts, filters, taps, channels, frames, even, odd);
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

const ConvolveFunction convolveChunk = chooseConvolve();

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
    convolveChunk(chunkStarts_, filters, taps, channels, frames, even, odd);
    // The last kHistory frames move to the front for the next chunk.
    for (int c = 0; c < kChannels; ++c) std::memmove(buffers_[c], buffers_[c] + frames, sizeof(float) * kHistory);
}

}  // namespace binaural
