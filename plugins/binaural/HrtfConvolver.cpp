#include "HrtfConvolver.h"

#include <cmath>
#include <cstring>
#include <type_traits>

#include "WideFrames.h"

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
ORVA_ALWAYS_INLINE void accumulate(const float* filter, int taps, const float* x, float (&sum)[Frames]) {
    for (int k = 0; k < taps; ++k) {
        const float coefficient = filter[k];
        const float* from = x - k;
        for (int t = 0; t < Frames; ++t) sum[t] += coefficient * from[t];
    }
}

// E and O of frames [t0, t0 + Frames): channel after channel, each over its taps.
template <int Frames>
ORVA_ALWAYS_INLINE void convolveFrames(const float* const* starts, const float* filters, int taps, int channels, int t0,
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

template <int Group>
ORVA_ALWAYS_INLINE void convolveBody(const float* const* starts, const float* filters, int taps, int channels, int frames,
                         float* even, float* odd) {
    int t = 0;
    for (; t + Group <= frames; t += Group) convolveFrames<Group>(starts, filters, taps, channels, t, even, odd);
    for (; t + kSse2Group <= frames; t += kSse2Group)
        convolveFrames<kSse2Group>(starts, filters, taps, channels, t, even, odd);
    for (; t < frames; ++t) convolveFrames<1>(starts, filters, taps, channels, t, even, odd);
}

// The frames convolved together for each vector width: eight registers' worth.
template <typename Lane>
constexpr int kGroup = std::is_same_v<Lane, bformat::FrameOct>    ? kAvx512Group
                       : std::is_same_v<Lane, bformat::FrameQuad> ? kAvx2Group
                                                                  : kSse2Group;

// On x86-64 Linux the same loop also compiled for AVX2 and AVX-512, chosen by
// bformat::runWidest; the same IEEE operations, never fused. Windows builds keep SSE2:
// their compiler does not align wide stack spills.
struct ConvolveTask {
    const float* const* starts;
    const float* filters;
    int taps, channels, frames;
    float* even;
    float* odd;

    template <typename Lane>
    ORVA_ALWAYS_INLINE void run() const {
        convolveBody<kGroup<Lane>>(starts, filters, taps, channels, frames, even, odd);
    }
};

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
    bformat::runWidest(ConvolveTask{chunkStarts_, filters, taps, channels, frames, even, odd});
    // The last kHistory frames move to the front for the next chunk.
    for (int c = 0; c < kChannels; ++c) std::memmove(buffers_[c], buffers_[c] + frames, sizeof(float) * kHistory);
}

}  // namespace binaural
