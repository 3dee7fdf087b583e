#include "AmbixConversion.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace ambix {

namespace {

// Where the weights come from. The suite encodes a plane wave from azimuth θ and elevation
// φ as W = 1/√2, X = cos θ cos φ, Y = sin θ cos φ, Z = sin φ, R = (3 sin²φ − 1) / 2,
// S = cos θ sin 2φ, T = sin θ sin 2φ, U = cos 2θ cos²φ, V = sin 2θ cos²φ.
// AmbiX channel ACN = l² + l + m holds N(l, |m|) P(l, |m|)(sin φ) × cos mθ (m ≥ 0) or
// × sin |m|θ (m < 0), with SN3D N(l, m) = √((2 − δ(m, 0)) (l − m)! / (l + m)!) and P the
// associated Legendre function without the Condon–Shortley phase:
//   l = 0:         N = 1,      P = 1                 ACN 0 = 1                        = √2 W
//   l = 1, m = 0:  N = 1,      P = sin φ             ACN 2 = sin φ                    = Z
//   l = 1, |m| = 1: N = 1,     P = cos φ             ACN 3 = cos θ cos φ = X,  ACN 1  = Y
//   l = 2, m = 0:  N = 1,      P = (3 sin²φ − 1) / 2 ACN 6                            = R
//   l = 2, |m| = 1: N = √(1/3), P = 3 sin φ cos φ    √3 sin φ cos φ = (√3/2) sin 2φ:
//                                                    ACN 7 = (√3/2) S, ACN 5 = (√3/2) T
//   l = 2, |m| = 2: N = √(1/12), P = 3 cos²φ         (√3/2) cos²φ:
//                                                    ACN 8 = (√3/2) U, ACN 4 = (√3/2) V
// The way back divides by the same weights. A weight of 1 passes a sample bit for bit.
constexpr double kSqrt2 = 1.41421356237309504880;
constexpr double kInvSqrt2 = 0.70710678118654752440;
constexpr double kHalfSqrt3 = 0.86602540378443864676;
constexpr double kTwoOverSqrt3 = 1.15470053837925152902;

// B-format channels W X Y Z R S T U V are 0 to 8.
constexpr int W = 0, X = 1, Y = 2, Z = 3, R = 4, S = 5, T = 6, U = 7, V = 8;

// Outputs in ACN order: W Y Z X V T R S U.
constexpr Conversion kToAmbixSecond = {
    {W, Y, Z, X, V, T, R, S, U},
    {kSqrt2, 1.0, 1.0, 1.0, kHalfSqrt3, kHalfSqrt3, 1.0, kHalfSqrt3, kHalfSqrt3},
};

// Outputs W X Y Z R S T U V, read from ACN 0, 3, 1, 2, 6, 7, 5, 8, 4.
constexpr Conversion kToBFormatSecond = {
    {0, 3, 1, 2, 6, 7, 5, 8, 4},
    {kInvSqrt2, 1.0, 1.0, 1.0, 1.0, kTwoOverSqrt3, kTwoOverSqrt3, kTwoOverSqrt3, kTwoOverSqrt3},
};

// The first four channels of a second-order conversion read only the first four inputs;
// the rest are silent.
constexpr Conversion firstOrderOf(const Conversion& second) {
    Conversion first{};
    for (int k = 0; k < kChannels; ++k) {
        const bool kept = k < kFirstOrderChannels;
        first.source[k] = kept ? second.source[k] : kSilence;
        first.weight[k] = kept ? second.weight[k] : 0.0;
    }
    return first;
}

constexpr Conversion kToAmbixFirst = firstOrderOf(kToAmbixSecond);
constexpr Conversion kToBFormatFirst = firstOrderOf(kToBFormatSecond);

constexpr bool readsOnlyFirstOrder(const Conversion& c) {
    for (int k = 0; k < kFirstOrderChannels; ++k)
        if (c.source[k] >= kFirstOrderChannels) return false;
    return true;
}
static_assert(readsOnlyFirstOrder(kToAmbixFirst) && readsOnlyFirstOrder(kToBFormatFirst),
              "first-order channels come from first-order channels");

constexpr std::int32_t kChunkFrames = 64;

// One frame's inputs in double, with the silent source after them.
struct Frame {
    double sample[kChannels + 1];

    Frame(const float* const* inputs, int channels, std::int32_t i) {
        for (int c = 0; c < channels; ++c) sample[c] = inputs[c][i];
        sample[kSilence] = 0.0;
    }
};

template <bool Accumulate>
inline void emit(float& out, double value) {
    out = static_cast<float>(Accumulate ? static_cast<double>(out) + value : value);
}

}  // namespace

const Conversion& conversionFor(Direction direction, Order order) {
    if (direction == Direction::BFormatToAmbix) return order == Order::First ? kToAmbixFirst : kToAmbixSecond;
    return order == Order::First ? kToBFormatFirst : kToBFormatSecond;
}

// Frames go in chunks: every input of a chunk is copied aside first (so outputs may share
// the inputs' buffers), then each output is one plain loop the compiler vectorises.
template <bool Accumulate>
void convertFrames(const Conversion& conversion, const float* const* inputs, float* const* outputs, int channels,
                   std::int32_t start, std::int32_t frames) {
    float held[kChannels + 1][kChunkFrames];
    std::fill(std::begin(held[kSilence]), std::end(held[kSilence]), 0.0f);
    for (std::int32_t first = start; first < start + frames; first += kChunkFrames) {
        const std::int32_t n = std::min(kChunkFrames, start + frames - first);
        for (int c = 0; c < channels; ++c)
            std::memcpy(held[c], inputs[c] + first, static_cast<std::size_t>(n) * sizeof(float));
        for (int k = 0; k < channels; ++k) {
            const float* in = held[conversion.source[k]];
            const double weight = conversion.weight[k];
            float* out = outputs[k] + first;
            for (std::int32_t i = 0; i < n; ++i) emit<Accumulate>(out[i], weight * static_cast<double>(in[i]));
        }
    }
}

template <bool Accumulate>
void crossfadeFrames(const Conversion& from, const Conversion& to, std::int32_t done, std::int32_t length,
                     const float* const* inputs, float* const* outputs, std::int32_t start, std::int32_t frames) {
    for (std::int32_t n = 0; n < frames; ++n) {
        const std::int32_t i = start + n;
        const double toShare = static_cast<double>(done + n + 1) / static_cast<double>(length);
        const double fromShare = 1.0 - toShare;
        const Frame frame(inputs, kChannels, i);
        for (int k = 0; k < kChannels; ++k) {
            const double a = from.weight[k] * frame.sample[from.source[k]];
            const double b = to.weight[k] * frame.sample[to.source[k]];
            emit<Accumulate>(outputs[k][i], fromShare * a + toShare * b);
        }
    }
}

template void convertFrames<false>(const Conversion&, const float* const*, float* const*, int, std::int32_t,
                                   std::int32_t);
template void convertFrames<true>(const Conversion&, const float* const*, float* const*, int, std::int32_t,
                                  std::int32_t);
template void crossfadeFrames<false>(const Conversion&, const Conversion&, std::int32_t, std::int32_t,
                                     const float* const*, float* const*, std::int32_t, std::int32_t);
template void crossfadeFrames<true>(const Conversion&, const Conversion&, std::int32_t, std::int32_t,
                                    const float* const*, float* const*, std::int32_t, std::int32_t);

}  // namespace ambix
