// The higher-order rotator's sample loop: turns an AmbiX field of order 1 to 7 (64 channels
// in and out) by yaw, pitch and roll. Each degree's channels are mixed by its block of the
// rotation (ShRotation.h); channels above the order are silent. Coefficients glide when the
// angles or the order change (CoefficientGlide.h); settled blocks multiply by the fixed
// blocks only. No host needed: the plug-in sets the targets once per block and runs the loop.
//
// [audio-thread] Allocates nothing, takes no lock, makes no system call. Non-finite input
// samples count as silence; non-finite angles hold the coefficients where they are.
#pragma once

#include <cstdint>

#include "CoefficientGlide.h"
#include "ShRotation.h"

namespace hoa {

class HoaRotator {
public:
    static constexpr int kChannels = kMaxChannels;

    // Targets of the coming blocks (order clamped to 1..7). Reworks the blocks only when an
    // argument changed.
    void setTargets(double yawRad, double pitchRad, double rollRad, Sequence sequence, int order);
    // The next block starts on the targets, without a glide (a resume).
    void restart() {
        glide_.jump();
        resting_ = false;
    }

    // Outputs may be the same arrays as the inputs.
    void processReplacing(const float* const* inputs, float* const* outputs, std::int32_t frames);
    void processAccumulating(const float* const* inputs, float* const* outputs, std::int32_t frames);

    // [test] Whether the last block ran settled, and the degree it processed up to.
    bool lastBlockSettled() const { return lastSettled_; }
    int lastActiveOrder() const { return lastActive_; }
    const double* targetBlocks() const { return glide_.target; }

private:
    template <bool Accumulate>
    void run(const float* const* inputs, float* const* outputs, std::int32_t frames);
    int activeOrder() const;

    CoefficientGlide<kRotationValues> glide_;
    double blocks_[kRotationValues] = {};
    bool known_ = false;
    double yawRad_ = 0.0, pitchRad_ = 0.0, rollRad_ = 0.0;
    Sequence sequence_ = Sequence::YawPitchRoll;
    int order_ = 1;
    bool lastSettled_ = true;
    int lastActive_ = 0;
    // Every coefficient on its target since the last piece (none moved, so those above the
    // order are zero): the active order is the order, no need to look.
    bool resting_ = false;
};

}  // namespace hoa
