// The field's turn as the audio thread applies it: the 9 first-order and 25 second-order
// coefficients glide towards the turn the parameters ask for, each frame
// coefficient = 0.999 × coefficient + (1 − 0.999) × target in double precision, as every
// glided coefficient of the suite does, so head-tracker automation turns the field
// smoothly. Once every coefficient has reached the fixed point of that step (the next value
// equals the current one, bit for bit) and the target stays, frames are turned with the
// coefficients as they are and no step is taken: the same bits by construction.
#pragma once

#include <cstdint>

#include "HeadRotation.h"

namespace binaural {

class FieldTurnGlide {
public:
    static constexpr int kFirstCount = 9;
    static constexpr int kCount = 34;

    // The target for the coming frames. The first target after a restart is taken at once.
    void aim(const FieldTurn& target);
    void restart() { started_ = false; }

    // Turns `frames` frames of W X Y Z (and R S T U V when `secondOrder`) from `in`
    // (from frame `offset`) into `out` (at index 0). W is copied. A first-order block
    // glides only the first-order coefficients; the second-order ones then jump to their
    // target when second order is next used.
    void turn(const float* const* in, std::int32_t offset, std::int32_t frames, bool secondOrder, float* const* out);

    bool settled() const { return settled_; }
    // Whether settled frames skip the glide step (they do unless told otherwise); without
    // the shortcut every frame steps, which must give the same bits.
    void useSettledShortcut(bool allowed) { shortcut_ = allowed; }

private:
    template <int Count, bool Glide>
    void turnFrames(const float* const* in, std::int32_t offset, std::int32_t frames, float* const* out);
    template <int Count>
    bool atFixedPoint() const;

    double current_[kCount] = {};
    double target_[kCount] = {};
    bool started_ = false;
    bool settled_ = false;
    bool shortcut_ = true;
    bool secondStale_ = true;  // the second-order coefficients have not followed the target
};

}  // namespace binaural
