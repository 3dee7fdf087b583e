// Conversions between the suite's B-format (W X Y Z R S T U V, W at 1/√2) and AmbiX (ACN
// channel order, SN3D normalisation), at first and second order. Each is one weighted
// channel permutation; the tables and the derivation of their weights are in
// AmbixConversion.cpp. Plain code, free of the host layer: the plug-in and the render
// tool convert through it.
#pragma once

#include <cstdint>

namespace ambix {

constexpr int kChannels = 9;             // second order: W to V, or ACN 0 to 8
constexpr int kFirstOrderChannels = 4;   // W X Y Z, or ACN 0 to 3
constexpr int kSilence = kChannels;      // the source of an output that stays silent

enum class Direction { BFormatToAmbix, AmbixToBFormat };
enum class Order { First, Second };

// Output channel k is weight[k] × input channel source[k]; at first order outputs 4 to 8
// read kSilence and stay 0 whatever inputs 4 to 8 carry.
struct Conversion {
    int source[kChannels];
    double weight[kChannels];
};

const Conversion& conversionFor(Direction direction, Order order);

// The choice a parameter's whole step names: 0 the first, 1 the second. Steps beyond
// (hosts do not clamp) count as the nearer end; a step that names nothing (NaN) as 0.
inline Direction directionOfStep(float step) {
    return step >= 1.0f ? Direction::AmbixToBFormat : Direction::BFormatToAmbix;
}
inline Order orderOfStep(float step) { return step >= 1.0f ? Order::Second : Order::First; }

// Converts `frames` frames of the first `channels` channels (4 with a first-order
// conversion, or 9), adding to the outputs when Accumulate. Every input sample of a frame
// is read before its outputs are written, so outputs may share the inputs' buffers.
template <bool Accumulate>
void convertFrames(const Conversion& conversion, const float* const* inputs, float* const* outputs, int channels,
                   std::int32_t start, std::int32_t frames);

// Frames `start` to `start + frames − 1` of a linear crossfade from `from` to `to` that
// lasts `length` frames and has already run `done` of them: frame n of the fade weighs
// `to` by (n + 1) / length, so its last frame is `to` alone.
template <bool Accumulate>
void crossfadeFrames(const Conversion& from, const Conversion& to, std::int32_t done, std::int32_t length,
                     const float* const* inputs, float* const* outputs, std::int32_t start, std::int32_t frames);

}  // namespace ambix
