#include "ZoomTransform.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <type_traits>

#include "Glide.h"
#include "GlideBlock.h"
#include "GlideChunks.h"
#include "WideFrames.h"

using bformat::finiteTargetOr;

namespace {

constexpr double kOmniBoost = 0.414;

// |v|, max(0, t) and √t as the C library gives them for one value; lane by lane for
// several (magnitude and squareRoot of lanes in WideFrames.h).
inline double magnitude(double v) { return std::fabs(v); }
inline double atLeastZero(double t) { return std::max(0.0, t); }
inline double squareRoot(double t) { return std::sqrt(t); }
using bformat::magnitude;
using bformat::squareRoot;

template <typename Lane>
ORVA_ALWAYS_INLINE Lane atLeastZero(Lane t) {
    return 0.0 < t ? t : Lane{};  // std::max(0.0, t): 0 for NaN and −0 too
}

// What the dominance needs from the smoothed zoom z (one value, or one per lane), worked
// out once per use.
template <typename Value>
struct Dominance {
    Value zoom;
    Value omniGain;  // |z| × 0.414 + 1
    Value halfZoom;
    Value q;  // √(1 − z²)

    explicit Dominance(Value z)
        : zoom(z),
          omniGain(magnitude(z) * kOmniBoost + 1.0),
          halfZoom(z / 2.0),
          // Hosts do not clamp parameters, so |z| may pass 1 with values outside 0..1; the
          // square root then stays at 0 instead of turning NaN.
          q(squareRoot(atLeastZero(1.0 - z * z))) {}
};

// u' = c·u − s·v, v' = s·u + c·v.
template <typename Lane, typename Coefficient>
ORVA_ALWAYS_INLINE void turn(Lane& u, Lane& v, Coefficient c, Coefficient s) {
    const Lane turned = c * u - s * v;
    v = s * u + c * v;
    u = turned;
}

// The frames at n (one or several, by lane type) with coefficients c[k] (scalars, or one
// per lane while gliding) and the dominance's values d: all four inputs are read before
// any output is written.
template <bool Accumulate, typename Lane, typename Coefficients, typename DominanceValues>
ORVA_ALWAYS_INLINE void zoomFrames(const Coefficients& c, const DominanceValues& d, const float* const* in,
                                   float* const* out, std::int32_t n) {
    using T = ZoomTransform;
    Lane w = bformat::loadFrames<Lane>(in[0] + n);
    Lane x = bformat::loadFrames<Lane>(in[1] + n);
    Lane y = bformat::loadFrames<Lane>(in[2] + n);
    Lane z = bformat::loadFrames<Lane>(in[3] + n);
    // Turn the chosen direction onto +X: about Z, then in the X–Z plane.
    turn(x, y, c[T::kCosAz], c[T::kSinAz]);
    turn(x, z, c[T::kCosEl], c[T::kSinEl]);
    // Dominance along X.
    const Lane dominantW = d.omniGain * w + d.halfZoom * x;
    x = x + d.zoom * w;
    y = d.q * y;
    z = d.q * z;
    // Turn back: in the X–Z plane, then about Z.
    turn(x, z, c[T::kCosBackEl], c[T::kSinBackEl]);
    turn(x, y, c[T::kCosBackAz], c[T::kSinBackAz]);
    bformat::emitFrames<Accumulate>(out[0] + n, dominantW);
    bformat::emitFrames<Accumulate>(out[1] + n, x);
    bformat::emitFrames<Accumulate>(out[2] + n, y);
    bformat::emitFrames<Accumulate>(out[3] + n, z);
}

// The block's frames, settled or gliding, in steps of any lane width. With FixedZoom the
// zoom value holds still through the block (on its glide's fixed point), and its dominance
// values, worked out once, serve every frame: each frame would work out the same ones, and
// a square root per frame is dear.
template <bool Accumulate, bool FixedZoom>
struct ZoomBody {
    const float* in[ZoomTransform::kChannels];  // held by value: a copy keeps them in registers
    float* out[ZoomTransform::kChannels];
    Dominance<double> fixed;  // with FixedZoom: the block's zoom value's

    template <typename Lane, typename Coefficients>
    ORVA_ALWAYS_INLINE void frames(const Coefficients& c, std::int32_t n) const {
        if constexpr (FixedZoom)
            zoomFrames<Accumulate, Lane>(c, fixed, in, out, n);
        else
            zoomFrames<Accumulate, Lane>(c, Dominance<std::decay_t<decltype(c[ZoomTransform::kZoom])>>(c[ZoomTransform::kZoom]),
                                         in, out, n);
    }
};

}  // namespace

void ZoomTransform::setTargets(double az, double el, double zoomTarget) {
    const portable::SineCosine& forwardAz = turnTrig_[kForwardAzimuth].of(az);
    const portable::SineCosine& forwardEl = turnTrig_[kForwardElevation].of(el);
    const portable::SineCosine& backAz = turnTrig_[kBackAzimuth].ofNegated(az, forwardAz);
    const portable::SineCosine& backEl = turnTrig_[kBackElevation].ofNegated(el, forwardEl);
    double targets[kCount];
    targets[kCosAz] = forwardAz.cosine;
    targets[kSinAz] = forwardAz.sine;
    targets[kCosBackAz] = backAz.cosine;
    targets[kSinBackAz] = backAz.sine;
    targets[kCosEl] = forwardEl.cosine;
    targets[kSinEl] = forwardEl.sine;
    targets[kCosBackEl] = backEl.cosine;
    targets[kSinBackEl] = backEl.sine;
    targets[kZoom] = zoomTarget;
    for (int i = 0; i < kCount; ++i) target_[i] = finiteTargetOr(targets[i], current_[i]);
}

// While gliding every value moves after each frame; once all sit on the glide's fixed
// point they stay, and the frames go without the step, with the same arithmetic. A zoom
// value on its fixed point while the turns glide stays put the same way.
template <bool Accumulate>
void ZoomTransform::run(const float* const* inputs, float* const* outputs, std::int32_t frames) {
    bformat::GlideBlock<kCount> glide(current_, target_, shortcut_);
    const double zoom = glide.value[kZoom];
    const Dominance<double> fixed(zoom);
    const ZoomBody<Accumulate, true> fixedZoomBody{
        {inputs[0], inputs[1], inputs[2], inputs[3]}, {outputs[0], outputs[1], outputs[2], outputs[3]}, fixed};
    if (glide.settled) {
        bformat::runSettled(fixedZoomBody, glide.value, frames);
        return;
    }
    const bool zoomHoldsStill = shortcut_.allowed && bformat::glideStep(zoom, glide.stepTarget[kZoom]) == zoom;
    if (zoomHoldsStill) {
        bformat::runMoving(glide, fixedZoomBody, frames);
    } else {
        const ZoomBody<Accumulate, false> body{
            {inputs[0], inputs[1], inputs[2], inputs[3]}, {outputs[0], outputs[1], outputs[2], outputs[3]}, fixed};
        bformat::runMoving(glide, body, frames);
    }
    glide.storeInto(current_);
}

void ZoomTransform::processReplacing(const float* const* inputs, float* const* outputs, std::int32_t frames) {
    run<false>(inputs, outputs, frames);
}

void ZoomTransform::processAccumulating(const float* const* inputs, float* const* outputs, std::int32_t frames) {
    run<true>(inputs, outputs, frames);
}
