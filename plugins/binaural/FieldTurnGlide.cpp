#include "FieldTurnGlide.h"

#include <cstring>

namespace binaural {

namespace {

constexpr double kKeep = 0.999;
constexpr double kTake = 1.0 - kKeep;

// Channel values this small are stored as zero, so the filters' history never holds
// subnormal numbers, which cost the processor dearly, after the input falls silent.
inline float flushed(double value) { return (value < 1e-30 && value > -1e-30) ? 0.0f : static_cast<float>(value); }

}  // namespace

void FieldTurnGlide::aim(const FieldTurn& target) {
    double next[kCount];
    std::memcpy(next, &target.first[0][0], sizeof target.first);
    std::memcpy(next + kFirstCount, &target.second[0][0], sizeof target.second);
    if (std::memcmp(next, target_, sizeof next) != 0) {
        std::memcpy(target_, next, sizeof next);
        settled_ = false;
    }
    if (!started_) {
        std::memcpy(current_, target_, sizeof current_);
        started_ = true;
        secondStale_ = false;
        settled_ = atFixedPoint<kCount>();
    }
}

template <int Count>
bool FieldTurnGlide::atFixedPoint() const {
    for (int i = 0; i < Count; ++i)
        if (kKeep * current_[i] + kTake * target_[i] != current_[i]) return false;
    return true;
}

template <int Count, bool Glide>
void FieldTurnGlide::turnFrames(const float* const* in, std::int32_t offset, std::int32_t frames, float* const* out) {
    double* m = current_;
    for (std::int32_t t = 0; t < frames; ++t) {
        const std::int32_t f = offset + t;
        out[0][t] = in[0][f];
        const double x = in[1][f], y = in[2][f], z = in[3][f];
        out[1][t] = flushed(m[0] * x + m[1] * y + m[2] * z);
        out[2][t] = flushed(m[3] * x + m[4] * y + m[5] * z);
        out[3][t] = flushed(m[6] * x + m[7] * y + m[8] * z);
        if (Count == kCount) {
            const double v[5] = {in[4][f], in[5][f], in[6][f], in[7][f], in[8][f]};
            const double* s = m + kFirstCount;
            for (int c = 0; c < 5; ++c)
                out[4 + c][t] = flushed(s[5 * c] * v[0] + s[5 * c + 1] * v[1] + s[5 * c + 2] * v[2] +
                                        s[5 * c + 3] * v[3] + s[5 * c + 4] * v[4]);
        }
        if (Glide)
            for (int i = 0; i < Count; ++i) m[i] = kKeep * m[i] + kTake * target_[i];
    }
}

void FieldTurnGlide::turn(const float* const* in, std::int32_t offset, std::int32_t frames, bool secondOrder,
                          float* const* out) {
    if (frames <= 0) return;
    if (!secondOrder) {
        secondStale_ = true;
        if (settled_ && shortcut_) turnFrames<kFirstCount, false>(in, offset, frames, out);
        else turnFrames<kFirstCount, true>(in, offset, frames, out);
        settled_ = atFixedPoint<kFirstCount>();
        return;
    }
    if (secondStale_) {
        std::memcpy(current_ + kFirstCount, target_ + kFirstCount, sizeof(double) * (kCount - kFirstCount));
        secondStale_ = false;
        settled_ = false;
    }
    if (settled_ && shortcut_) turnFrames<kCount, false>(in, offset, frames, out);
    else turnFrames<kCount, true>(in, offset, frames, out);
    settled_ = atFixedPoint<kCount>();
}

}  // namespace binaural
