#include "PanEncoder.h"

#include "Glide.h"
#include "GlideBlock.h"
#include "GlideChunks.h"
#include "PanGains.h"
#include "WideFrames.h"

using bformat::finiteTargetOr;
using pangains::kDenormalGuard;

namespace {

constexpr int kChannels = PanEncoder::kChannels;

// The frames at n (one or several, by lane type) with coefficients c[k] (scalars, or one
// per lane while gliding): both inputs are read first. Each output sample is rounded to
// float32 twice: once with the left source's share, once more with the right source's added.
template <bool Accumulate, typename Lane, typename Coefficients>
ORVA_ALWAYS_INLINE void encodeFrames(const Coefficients& c, const float* left, const float* right,
                                     float* const (&outputs)[kChannels], std::int32_t n) {
    const Lane l = bformat::loadFrames<Lane>(left + n);
    const Lane r = bformat::loadFrames<Lane>(right + n);
    const Lane guard = Lane{} + kDenormalGuard;
    for (int k = 0; k < kChannels; ++k) {
        float* const out = outputs[k] + n;
        const Lane leftProduct = l * c[k] + guard;
        const Lane leftShare =
            bformat::roundedToFloat(Accumulate ? bformat::loadFrames<Lane>(out) + leftProduct : leftProduct);
        bformat::storeFrames(out, leftShare + (r * c[kChannels + k] + guard));
    }
}

// The block's frames, settled or gliding, in steps of any lane width. The buffer pointers
// are held by value, so that a copy of the body keeps them in registers.
template <bool Accumulate>
struct EncodeBody {
    const float* left;
    const float* right;
    float* out[kChannels];

    template <typename Lane, typename Coefficients>
    ORVA_ALWAYS_INLINE void frames(const Coefficients& c, std::int32_t n) const {
        encodeFrames<Accumulate, Lane>(c, left, right, out, n);
    }
};

}  // namespace

void PanEncoder::setTargets(const double leftTargets[kChannels], const double rightTargets[kChannels]) {
    for (int k = 0; k < kChannels; ++k) {
        target_[k] = finiteTargetOr(leftTargets[k], current_[k]);
        target_[kChannels + k] = finiteTargetOr(rightTargets[k], current_[kChannels + k]);
    }
}

// While gliding every coefficient moves after each frame. Once all sit on the glide's
// fixed point the step changes nothing, so the frames go without it.
template <bool Accumulate>
void PanEncoder::run(const float* left, const float* right, float* const* outputs, std::int32_t frames) {
    bformat::GlideBlock<kCoefficients> glide(current_, target_, shortcut_);
    const EncodeBody<Accumulate> body{left, right, {outputs[0], outputs[1], outputs[2], outputs[3]}};
    if (glide.settled) {
        bformat::runSettled(body, glide.value, frames);
        return;
    }
    bformat::runMoving(glide, body, frames);
    glide.storeInto(current_);
}

void PanEncoder::processReplacing(const float* left, const float* right, float* const* outputs,
                                  std::int32_t frames) {
    run<false>(left, right, outputs, frames);
}

void PanEncoder::processAccumulating(const float* left, const float* right, float* const* outputs,
                                     std::int32_t frames) {
    run<true>(left, right, outputs, frames);
}
