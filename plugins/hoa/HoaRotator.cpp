#include "HoaRotator.h"

#include <cmath>
#include <cstring>

#include "HoaFrames.h"

namespace hoa {

namespace {

// Degree L's frames at n: every input of the degree is read before any output is written.
template <int L, bool Accumulate, bool Moving, typename Lane>
ORVA_ALWAYS_INLINE void degreeFrames(const float* const* in, float* const* out, const float* fixed,
                                     const float* rest, Lane curve, std::int32_t n) {
    constexpr int kWidth = 2 * L + 1;
    constexpr int kBase = L * L;
    const float* t = fixed + blockOffset(L);
    const float* d = rest + blockOffset(L);
    Lane x[kWidth];
    for (int j = 0; j < kWidth; ++j) x[j] = loadFinite<Lane>(in[kBase + j] + n);
    Lane y[kWidth];
    for (int i = 0; i < kWidth; ++i) {
        Lane sum = x[0] * t[i * kWidth];
        for (int j = 1; j < kWidth; ++j) sum = sum + x[j] * t[i * kWidth + j];
        if (Moving) {
            Lane change = x[0] * d[i * kWidth];
            for (int j = 1; j < kWidth; ++j) change = change + x[j] * d[i * kWidth + j];
            sum = sum + curve * change;
        }
        y[i] = sum;
    }
    for (int i = 0; i < kWidth; ++i) emitLane<Accumulate>(out[kBase + i] + n, y[i]);
}

template <int L, bool Accumulate, bool Moving>
struct DegreeBody {
    const float* const* in;
    float* const* out;
    const float* fixed;
    const float* rest;
    const float* curve;

    template <typename Lane>
    ORVA_ALWAYS_INLINE void frames(std::int32_t n) const {
        const Lane g = Moving ? loadLane<Lane>(curve + n) : Lane{};
        degreeFrames<L, Accumulate, Moving>(in, out, fixed, rest, g, n);
    }
};

// One degree over the whole piece: its 2L + 1 inputs and outputs are the only runs in
// flight, each read or written front to back. Degrees are independent, so each is compiled
// once and a piece of order N runs degrees 0 to N one after another.
template <int L, bool Accumulate, bool Moving>
struct DegreeTask {
    DegreeBody<L, Accumulate, Moving> body;
    std::int32_t frames;

    template <typename DoubleLane>
    ORVA_ALWAYS_INLINE void run() const {
        runFloatLanes<FloatLaneOf<DoubleLane>>(body, 0, frames);
    }
};

template <int L, bool Accumulate, bool Moving>
void rotateDegree(const float* const* in, float* const* out, const float* fixed, const float* rest,
                  std::int32_t start, std::int32_t frames) {
    constexpr int kBase = L * L;
    const float* degreeIn[kMaxChannels];
    float* degreeOut[kMaxChannels];
    for (int c = kBase; c < kBase + 2 * L + 1; ++c) {
        degreeIn[c] = in[c] + start;
        degreeOut[c] = out[c] + start;
    }
    bformat::runWidest(DegreeTask<L, Accumulate, Moving>{{degreeIn, degreeOut, fixed, rest, kGlideCurve.gain}, frames});
}

template <bool Accumulate, bool Moving>
void rotatePieceUpTo(int active, const float* const* in, float* const* out, const float* fixed, const float* rest,
                     std::int32_t start, std::int32_t frames) {
    using Degree = void (*)(const float* const*, float* const*, const float*, const float*, std::int32_t,
                            std::int32_t);
    static constexpr Degree kDegrees[] = {
        rotateDegree<0, Accumulate, Moving>, rotateDegree<1, Accumulate, Moving>, rotateDegree<2, Accumulate, Moving>,
        rotateDegree<3, Accumulate, Moving>, rotateDegree<4, Accumulate, Moving>, rotateDegree<5, Accumulate, Moving>,
        rotateDegree<6, Accumulate, Moving>, rotateDegree<7, Accumulate, Moving>};
    static_assert(sizeof kDegrees / sizeof kDegrees[0] == kMaxOrder + 1, "one entry a degree");
    for (int l = 0; l <= active && l <= kMaxOrder; ++l) kDegrees[l](in, out, fixed, rest, start, frames);
}

bool allFinite(const double* values, int count) {
    for (int k = 0; k < count; ++k)
        if (!std::isfinite(values[k])) return false;
    return true;
}

}  // namespace

void HoaRotator::setTargets(double yawRad, double pitchRad, double rollRad, Sequence sequence, int order) {
    order = order < 1 ? 1 : (order > kMaxOrder ? kMaxOrder : order);
    if (known_ && yawRad == yawRad_ && pitchRad == pitchRad_ && rollRad == rollRad_ && sequence == sequence_ &&
        order == order_)
        return;
    Matrix3 m;
    rotationMatrix(yawRad, pitchRad, rollRad, sequence, m);
    if (!allFinite(&m[0][0], 9)) return;
    known_ = true;
    yawRad_ = yawRad;
    pitchRad_ = pitchRad;
    rollRad_ = rollRad;
    sequence_ = sequence;
    order_ = order;
    resting_ = false;
    shRotationBlocks(m, order, blocks_);
    for (int k = 0; k < kRotationValues; ++k) glide_.target[k] = k < blockOffset(order + 1) ? blocks_[k] : 0.0;
}

int HoaRotator::activeOrder() const {
    const double* current = glide_.current();
    for (int l = kMaxOrder; l > order_; --l)
        for (int k = blockOffset(l); k < blockOffset(l + 1); ++k)
            if (current[k] != 0.0) return l;
    return order_;
}

template <bool Accumulate>
void HoaRotator::run(const float* const* inputs, float* const* outputs, std::int32_t frames) {
    float* out[kChannels];
    std::memcpy(out, outputs, sizeof out);
    const float* in[kChannels];
    std::memcpy(in, inputs, sizeof in);
    bool settled = true;
    int active = order_;
    for (std::int32_t start = 0; start < frames; start += kGlidePiece) {
        const std::int32_t piece = frames - start < kGlidePiece ? frames - start : kGlidePiece;
        active = resting_ ? order_ : activeOrder();
        const int count = blockOffset(active + 1);
        glide_.beginPiece(count);
        if (glide_.moving())
            rotatePieceUpTo<Accumulate, true>(active, in, out, glide_.fixed, glide_.rest, start, piece);
        else
            rotatePieceUpTo<Accumulate, false>(active, in, out, glide_.fixed, glide_.rest, start, piece);
        settled = settled && !glide_.moving();
        resting_ = !glide_.moving();
        glide_.endPiece(count, piece);
    }
    if (!Accumulate) clearChannels(out, channelsOfOrder(active), kChannels, frames);
    lastSettled_ = settled;
    lastActive_ = active;
}

void HoaRotator::processReplacing(const float* const* inputs, float* const* outputs, std::int32_t frames) {
    run<false>(inputs, outputs, frames);
}

void HoaRotator::processAccumulating(const float* const* inputs, float* const* outputs, std::int32_t frames) {
    run<true>(inputs, outputs, frames);
}

}  // namespace hoa
