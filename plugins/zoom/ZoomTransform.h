// The zoom's sample loop: turns a first-order field so that the chosen direction lies on
// +X, applies a dominance transform along X, and turns it back. The eight rotation
// coefficients and the zoom amount glide towards their block targets. No host needed.
//
// [audio-thread] Allocates nothing, takes no lock, makes no virtual call.
#pragma once

#include <cstdint>

#include "CachedSineCosine.h"
#include "GlideBlock.h"

class ZoomTransform {
public:
    static constexpr int kChannels = 4;  // W, X, Y, Z
    // Smoothed values in their glide order: the azimuth's turns (forward and back), then the
    // elevation's. The values of one angle lie together, so that moving one angle leaves a
    // whole group of four still (moving blocks skip the steps of such groups).
    enum Coefficient { kCosAz, kSinAz, kCosBackAz, kSinBackAz, kCosEl, kSinEl, kCosBackEl, kSinBackEl, kZoom, kCount };

    // Targets of the coming block. zoomTarget is −1..1: positive strengthens sound from
    // the direction. A non-finite target holds its value where it is.
    void setTargets(double azimuthRad, double elevationRad, double zoomTarget);

    // Outputs may be the same arrays as the inputs.
    void processReplacing(const float* const* inputs, float* const* outputs, std::int32_t frames);
    void processAccumulating(const float* const* inputs, float* const* outputs, std::int32_t frames);

    double value(Coefficient which) const { return current_[which]; }

    // [test] The settled blocks' shortcut: allowed unless a test turns it off.
    bformat::SettledShortcut& settledShortcut() { return shortcut_; }

private:
    template <bool Accumulate>
    void run(const float* const* inputs, float* const* outputs, std::int32_t frames);

    // Starts as the untransformed field: cosines 1, sines 0, zoom 0.
    double current_[kCount] = {1.0, 0.0, 1.0, 0.0, 1.0, 0.0, 1.0, 0.0, 0.0};
    double target_[kCount] = {1.0, 0.0, 1.0, 0.0, 1.0, 0.0, 1.0, 0.0, 0.0};
    // The sines and cosines of the four turns' last angles (azimuth, elevation, their negations).
    enum Turn { kForwardAzimuth, kForwardElevation, kBackAzimuth, kBackElevation, kTurnCount };
    portable::CachedSineCosine turnTrig_[kTurnCount];
    bformat::SettledShortcut shortcut_;
};
