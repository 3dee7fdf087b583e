// The floating-point mode every process call runs in, whatever the host left set: round to
// nearest, every exception masked, and subnormal numbers taken as zero (denormals-are-zero
// for operands, flush-to-zero for results). A subnormal operand sends the processor down a
// slow path, so a signal fading through that range, or handed on by an upstream plug-in,
// would cost several times the work of a loud one exactly when a session goes quiet. One
// fixed mode also keeps the output the same bits in every host. The host's own mode comes
// back on every way out of the scope, exceptions included.
#pragma once

#include <xmmintrin.h>

class AudioThreadFloatMode {
public:
    // The SSE control and status register: the six exception masks (bits 7 to 12), rounding
    // to nearest (bits 13 and 14 clear), denormals-are-zero (bit 6), flush-to-zero (bit 15),
    // and no exception flag raised.
    static constexpr unsigned kControlWord = 0x1F80u | 0x0040u | 0x8000u;

    AudioThreadFloatMode() : saved_(_mm_getcsr()) { _mm_setcsr(kControlWord); }
    ~AudioThreadFloatMode() { _mm_setcsr(saved_); }

    AudioThreadFloatMode(const AudioThreadFloatMode&) = delete;
    AudioThreadFloatMode& operator=(const AudioThreadFloatMode&) = delete;

private:
    unsigned saved_;
};
