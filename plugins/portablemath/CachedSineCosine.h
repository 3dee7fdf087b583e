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
        if (!known_ || std::memcmp(&angle, &angle_, sizeof angle) != 0) {
            angle_ = angle;
            result_ = sineCosine(angle);
            known_ = true;
        }
        return result_;
    }

private:
    bool known_ = false;
    double angle_ = 0.0;
    SineCosine result_ = {0.0, 1.0};
};

}  // namespace portable
