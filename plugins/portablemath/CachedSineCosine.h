// Sine and cosine of the last angle asked for, recomputed only when the angle's bits
// change. The portable functions cost a few hundred operations, and a block's angle
// mostly equals the last block's; a kept result is the one a new call would return.
#pragma once

#include <cstring>

#include "PortableMath.h"

namespace portable {

class CachedSineCosine {
public:
    // [audio-thread]
    const SineCosine& of(double angle) {
        if (changed(angle)) remember(angle, sineCosine(angle));
        return result_;
    }

    // [audio-thread] The pair of −angle, derived from `forward`, the pair of angle.
    const SineCosine& ofNegated(double angle, const SineCosine& forward) {
        if (changed(-angle)) remember(-angle, sineCosineOfNegated(angle, forward));
        return result_;
    }

private:
    bool changed(double angle) const { return !known_ || std::memcmp(&angle, &angle_, sizeof angle) != 0; }
    void remember(double angle, const SineCosine& result) {
        angle_ = angle;
        result_ = result;
        known_ = true;
    }

    bool known_ = false;
    double angle_ = 0.0;
    SineCosine result_ = {0.0, 1.0};
};

}  // namespace portable
