#include "FieldTurnGlide.h"

#include <cstring>

#include "Glide.h"

namespace binaural {

namespace {

constexpr double kKeep = bformat::kGlideKeep;
constexpr double kTake = bformat::kGlideStep;

// Channel values this small are stored as zero, so the filters' history never holds
// subnormal numbers, which cost the processor dearly, after the input falls silent.
inline float flushed(float value) { return (value < 1e-30f && value > -1e-30f) ? 0.0f : value; }

}  // namespace

void FieldTurnGlide::aim(const FieldTurn& target) {
    double next[kCount];
    std::memcpy(next, &target.first[0][0], sizeof target.first);
    std::memcpy(next + kFirstCount, &target.second[0][0], sizeof target.second);
    // A turn from non-finite angles (a host's NaN or infinite value) holds the glide where it is.
    for (int i = 0; i < kCount; ++i) next[i] = bformat::finiteTargetOr(next[i], current_[i]);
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

namespace {

// One output channel over a run of frames: frame t's sum of coefficient(d, t) × input d,
// in input order, in single precision with the coefficients rounded to it (the input's own
// precision); channel by channel, so the frames go through the vector units side by side.
template <int Inputs, typename Coefficient>
inline void turnChannel(Coefficient coefficient, const float* const* in, std::int32_t from, int frames, float* out) {
    for (int t = 0; t < frames; ++t) {
        float sum = coefficient(0, t) * in[0][from + t];
        for (int d = 1; d < Inputs; ++d) sum += coefficient(d, t) * in[d][from + t];
        out[t] = flushed(sum);
    }
}

// Turns frames [from, from + frames) with coefficient i at frame t given by
// coefficient(i, t): X Y Z from the first nine, R to V from the other 25.
template <int Count, typename Coefficient>
inline void turnChannels(Coefficient coefficient, const float* const* in, std::int32_t from, int frames,
                         float* const* out, std::int32_t at) {
    for (int c = 0; c < 3; ++c)
        turnChannel<3>([&](int d, int t) { return coefficient(3 * c + d, t); }, in + 1, from, frames, out[1 + c] + at);
    if (Count == FieldTurnGlide::kCount)
        for (int c = 0; c < 5; ++c)
            turnChannel<5>([&](int d, int t) { return coefficient(FieldTurnGlide::kFirstCount + 5 * c + d, t); },
                           in + 4, from, frames, out[4 + c] + at);
}

// Gliding frames go in spans: the glide first records each frame's coefficients, then the
// span's channels are turned with them.
constexpr int kSpan = 8;

}  // namespace

template <int Count, bool Glide>
void FieldTurnGlide::turnFrames(const float* const* in, std::int32_t offset, std::int32_t frames, float* const* out) {
    for (std::int32_t t = 0; t < frames; ++t) out[0][t] = in[0][offset + t];
    if (!Glide) {
        float fixed[Count];
        for (int i = 0; i < Count; ++i) fixed[i] = static_cast<float>(current_[i]);
        turnChannels<Count>([&](int i, int) { return fixed[i]; }, in, offset, static_cast<int>(frames), out, 0);
        return;
    }
    for (std::int32_t t0 = 0; t0 < frames; t0 += kSpan) {
        const int n = frames - t0 < kSpan ? static_cast<int>(frames - t0) : kSpan;
        float recorded[Count][kSpan];
        for (int t = 0; t < n; ++t) {
            for (int i = 0; i < Count; ++i) recorded[i][t] = static_cast<float>(current_[i]);
            for (int i = 0; i < Count; ++i) current_[i] = kKeep * current_[i] + kTake * target_[i];
        }
        turnChannels<Count>([&](int i, int t) { return recorded[i][t]; }, in, offset + t0, n, out, t0);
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
