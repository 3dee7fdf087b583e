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

// The coefficients glide in double precision; the channels are turned in single precision
// with the coefficients of the frame rounded to it (the input's own precision).
struct FrameRows {
    float first[3][3];
    float second[5][5];
    explicit FrameRows(const double* m) {
        for (int i = 0; i < 9; ++i) first[i / 3][i % 3] = static_cast<float>(m[i]);
        for (int i = 0; i < 25; ++i) second[i / 5][i % 5] = static_cast<float>(m[9 + i]);
    }
};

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

// One output channel of a settled turn over a run of frames: the same sum, in the same
// order, as a gliding frame computes, with coefficients that stay; channel-major, so the
// frames go through the processor's vector units side by side.
template <int Inputs>
void turnChannel(const float* row, const float* const* in, std::int32_t offset, std::int32_t frames, float* out) {
    for (std::int32_t t = 0; t < frames; ++t) {
        float sum = row[0] * in[0][offset + t];
        for (int d = 1; d < Inputs; ++d) sum += row[d] * in[d][offset + t];
        out[t] = flushed(sum);
    }
}

// Gliding frames go in spans: the glide first records each frame's coefficients (rounded to
// single precision, as above), then the channels are turned span-wide with the same sums,
// frame by frame, so the frames go through the vector units side by side.
constexpr int kSpan = 8;

template <int Inputs>
void turnSpanChannel(const float (*rows)[kSpan], const float* const* in, std::int32_t from, int frames, float* out) {
    for (int t = 0; t < frames; ++t) {
        float sum = rows[0][t] * in[0][from + t];
        for (int d = 1; d < Inputs; ++d) sum += rows[d][t] * in[d][from + t];
        out[t] = flushed(sum);
    }
}

template <int Count, bool Glide>
void FieldTurnGlide::turnFrames(const float* const* in, std::int32_t offset, std::int32_t frames, float* const* out) {
    for (std::int32_t t = 0; t < frames; ++t) out[0][t] = in[0][offset + t];
    if (!Glide) {
        const FrameRows rows(current_);
        for (int c = 0; c < 3; ++c) turnChannel<3>(rows.first[c], in + 1, offset, frames, out[1 + c]);
        if (Count == kCount)
            for (int c = 0; c < 5; ++c) turnChannel<5>(rows.second[c], in + 4, offset, frames, out[4 + c]);
        return;
    }
    for (std::int32_t t0 = 0; t0 < frames; t0 += kSpan) {
        const int n = frames - t0 < kSpan ? static_cast<int>(frames - t0) : kSpan;
        float rows[Count][kSpan];
        for (int t = 0; t < n; ++t) {
            for (int i = 0; i < Count; ++i) rows[i][t] = static_cast<float>(current_[i]);
            for (int i = 0; i < Count; ++i) current_[i] = kKeep * current_[i] + kTake * target_[i];
        }
        for (int c = 0; c < 3; ++c) turnSpanChannel<3>(rows + 3 * c, in + 1, offset + t0, n, out[1 + c] + t0);
        if (Count == kCount)
            for (int c = 0; c < 5; ++c)
                turnSpanChannel<5>(rows + kFirstCount + 5 * c, in + 4, offset + t0, n, out[4 + c] + t0);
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
