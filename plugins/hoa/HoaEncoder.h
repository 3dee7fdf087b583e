// The higher-order encoder's sample loop: one source (mono) or a stereo pair to AmbiX of
// order 1 to 7 (64 outputs; those above the order silent). Each output is a gliding weight
// of each input (CoefficientGlide.h): the gain times the source's spherical harmonic.
// No host needed: the plug-in sets the targets once per block and runs the loop.
//
// [audio-thread] Allocates nothing, takes no lock, makes no system call. Non-finite input
// samples count as silence; settings that give non-finite weights hold them where they are.
#pragma once

#include <cstdint>

#include "CoefficientGlide.h"
#include "SphericalHarmonics.h"

namespace hoa {

struct EncoderSettings {
    int order = 1;              // clamped to 1..7
    double azimuthRad = 0.0;    // of the centre, anticlockwise from the front
    double elevationRad = 0.0;  // of the centre, upwards
    double widthRad = 0.0;      // between the pair's two sources
    double rollRad = 0.0;       // of the pair about the centre's axis, the left source upwards
    double gain = 1.0;          // linear
    Normalisation normalisation = Normalisation::Sn3d;
    bool stereo = true;  // false: input 1 alone at the centre, input 2 unused
};

// Unit directions (x front, y left, z up) of the left and right sources: the pair at
// ±width/2 on the horizon about the front, turned by roll about the front, raised by the
// elevation, then turned by the azimuth. Sines and cosines from portable::sineCosine.
void sourceDirections(const EncoderSettings& settings, double (&left)[3], double (&right)[3]);

class HoaEncoder {
public:
    static constexpr int kInputs = 2;
    static constexpr int kChannels = kMaxChannels;

    // Reworks the weights only when a setting changed.
    void setTargets(const EncoderSettings& settings);
    // The next block starts on the targets, without a glide (a resume).
    void restart() {
        glide_.jump();
        resting_ = false;
    }

    // Outputs may be the same arrays as the inputs.
    void processReplacing(const float* const* inputs, float* const* outputs, std::int32_t frames);
    void processAccumulating(const float* const* inputs, float* const* outputs, std::int32_t frames);

    bool lastBlockSettled() const { return lastSettled_; }

private:
    static constexpr int kWeights = kInputs * kChannels;  // output k, input s at 2k + s

    template <bool Accumulate>
    void run(const float* const* inputs, float* const* outputs, std::int32_t frames);
    int activeChannels() const;

    CoefficientGlide<kWeights> glide_;
    bool known_ = false;
    EncoderSettings settings_;
    bool lastSettled_ = true;
    // Every weight on its target since the last piece (none moved, so those above the order
    // are zero): the active channels are the order's, no need to look.
    bool resting_ = false;
};

}  // namespace hoa
