// The glide of the higher-order kernels' coefficients: the suite's one-pole glide
// (Glide.h, value = 0.999 × value + 0.001 × target once per frame) in its closed form,
// c(n) = target + 0.999^n × (c(0) − target). A moving frame then costs one more product
// per coefficient (target part plus the frame's curve value times the remaining part)
// instead of a recurrence step per coefficient, and a whole matrix glides with one curve.
// The kernels multiply in float: fixed part T and moving part D as floats, the curve as a
// table of floats; the glide state stays in double.
//
// Once every remaining part is below kSnap (about 0.34 s after the last change, −140 dB
// of the input), the values jump onto their targets and blocks run settled: target part only.
#pragma once

#include <cmath>
#include <cstdint>

#include "Glide.h"

namespace hoa {

// Frames one piece of a block may have: the curve's table length.
constexpr std::int32_t kGlidePiece = 4096;
constexpr double kSnap = 1e-7;

// 0.999^n for n = 0..kGlidePiece, by repeated multiplication (the same bits everywhere).
struct GlideCurve {
    float gain[kGlidePiece + 16];  // as float, padded so the widest step may read past the end
    double exact[kGlidePiece + 1];
};

inline GlideCurve makeGlideCurve() {
    GlideCurve curve{};
    double value = 1.0;
    for (std::int32_t n = 0; n <= kGlidePiece; ++n) {
        curve.exact[n] = value;
        curve.gain[n] = static_cast<float>(value);
        value *= bformat::kGlideKeep;
    }
    return curve;
}

inline const GlideCurve kGlideCurve = makeGlideCurve();

template <int N>
class CoefficientGlide {
public:
    double target[N] = {};

    // The next piece starts on the targets (a first block, or after a resume).
    void jump() { jumpNext_ = true; }

    // [audio-thread] Before a piece: the float parts of the first `count` values (the rest
    // are left as they are and must be all zero) and whether any still moves.
    void beginPiece(int count) {
        moving_ = false;
        if (jumpNext_) {
            for (int k = 0; k < N; ++k) current_[k] = target[k];
            jumpNext_ = false;
        }
        for (int k = 0; k < count; ++k) {
            const double rest = current_[k] - target[k];
            if (std::fabs(rest) > kSnap) moving_ = true;
        }
        for (int k = 0; k < count; ++k) {
            if (!moving_) current_[k] = target[k];
            fixed[k] = static_cast<float>(target[k]);
            rest[k] = static_cast<float>(current_[k] - target[k]);
        }
    }

    // [audio-thread] After a piece of `frames` frames (at most kGlidePiece).
    void endPiece(int count, std::int32_t frames) {
        if (!moving_) return;
        const double curve = kGlideCurve.exact[frames];
        for (int k = 0; k < count; ++k) current_[k] = target[k] + curve * (current_[k] - target[k]);
    }

    bool moving() const { return moving_; }
    const double* current() const { return current_; }

    float fixed[N] = {};  // T as float
    float rest[N] = {};   // D = current − target as float

private:
    double current_[N] = {};
    bool moving_ = false;
    bool jumpNext_ = true;
};

}  // namespace hoa
