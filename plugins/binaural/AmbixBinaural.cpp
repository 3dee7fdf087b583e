#include "AmbixBinaural.h"

#include <cmath>
#include <cstring>
#include <type_traits>

#include "AmbixFilterTables.h"
#include "BinauralFilterTables.h"
#include "HrtfConvolver.h"
#include "WideFrames.h"

namespace binaural {

namespace {

constexpr double kRadiansPerDegree = 3.141592653589793 / 180.0;

// The B-format channel (W X Y Z R S T U V) behind each ACN channel of orders 1 and 2, and
// the factor from the B-format filter to the ACN/SN3D one: W = ACN 0 / √2, and the
// second-order channels S T U V are 2/√3 of their SN3D counterparts.
constexpr int kBFormatOfAcn[9] = {0, 2, 3, 1, 8, 6, 4, 5, 7};
const double kTwoOverRootThree = 2.0 / std::sqrt(3.0);
double acnFactor(int acn) {
    if (acn == 0) return 1.0 / std::sqrt(2.0);
    return acn >= 4 && acn != 6 ? kTwoOverRootThree : 1.0;
}

// Frames convolved together, their sums kept in registers across all taps: eight vector
// registers' worth for each instruction set.
constexpr int kSse2Group = 32;

// sum[t] += Σ_k filter[k] · x[t − k] for t < Frames, tap after tap.
template <int Frames>
ORVA_ALWAYS_INLINE void accumulate(const float* filter, int taps, const float* x, float (&sum)[Frames]) {
    for (int k = 0; k < taps; ++k) {
        const float coefficient = filter[k];
        const float* from = x - k;
        for (int t = 0; t < Frames; ++t) sum[t] += coefficient * from[t];
    }
}

struct ConvolveTask {
    const float* const* starts;
    const float* filters;
    const int* even;
    const int* odd;
    int evenCount, oddCount, taps, frames;
    float* evenSum;
    float* oddSum;

    template <int Frames>
    ORVA_ALWAYS_INLINE void framesAt(int t0) const {
        float e[Frames] = {}, o[Frames] = {};
        for (int i = 0; i < evenCount; ++i) accumulate(filters + even[i] * taps, taps, starts[even[i]] + t0, e);
        for (int i = 0; i < oddCount; ++i) accumulate(filters + odd[i] * taps, taps, starts[odd[i]] + t0, o);
        for (int t = 0; t < Frames; ++t) evenSum[t0 + t] = e[t], oddSum[t0 + t] = o[t];
    }

    template <typename Lane>
    ORVA_ALWAYS_INLINE void run() const {
        constexpr int group = std::is_same_v<Lane, bformat::FrameOct>    ? 4 * kSse2Group
                              : std::is_same_v<Lane, bformat::FrameQuad> ? 2 * kSse2Group
                                                                         : kSse2Group;
        int t = 0;
        for (; t + group <= frames; t += group) framesAt<group>(t);
        for (; t + kSse2Group <= frames; t += kSse2Group) framesAt<kSse2Group>(t);
        for (; t < frames; ++t) framesAt<1>(t);
    }
};

}  // namespace

AmbixBinaural::AmbixBinaural() {
    for (int c = 0; c < kChannels; ++c) chunkStarts_[c] = buffers_[c] + kHistory;
    setup(48000.0, 1);
}

void AmbixBinaural::setup(double sampleRate, int order) {
    order_ = order < 1 ? 1 : (order > kMaxOrder ? kMaxOrder : order);
    channels_ = hoa::channelsOfOrder(order_);
    std::memset(filters_, 0, sizeof filters_);
    if (order_ >= kFirstAmbixOrder) {
        const AmbixFilterSet* nearest = &kAmbixFilterSets[0];
        for (const AmbixFilterSet& set : kAmbixFilterSets)
            if (std::fabs(set.rate - sampleRate) < std::fabs(nearest->rate - sampleRate)) nearest = &set;
        taps_ = nearest->taps;
        std::memcpy(filters_, nearest->orders[order_ - kFirstAmbixOrder], sizeof(float) * std::size_t(channels_ * taps_));
    } else {
        const FilterSet& set = filterSetFor(sampleRate);
        taps_ = set.taps;
        const float* source = order_ == 1 ? set.first : set.second;
        for (int c = 0; c < channels_; ++c)
            for (int k = 0; k < taps_; ++k)
                filters_[c * taps_ + k] = float(acnFactor(c) * source[kBFormatOfAcn[c] * taps_ + k]);
    }
    for (int c = 0; c < kChannels; ++c) rotated_[c] = c < channels_ ? chunkStarts_[c] : scratch_;
    evenCount_ = oddCount_ = 0;
    for (int l = 0; l <= order_; ++l)
        for (int m = -l; m <= l; ++m) {
            if (m < 0)
                odd_[oddCount_++] = hoa::acn(l, m);
            else
                even_[evenCount_++] = hoa::acn(l, m);
        }
    setHeadTurn(yaw_, pitch_, roll_);
    reset();
}

void AmbixBinaural::reset() {
    std::memset(buffers_, 0, sizeof buffers_);
    rotator_.restart();
}

void AmbixBinaural::setHeadTurn(double yawDegrees, double pitchDegrees, double rollDegrees) {
    yaw_ = yawDegrees, pitch_ = pitchDegrees, roll_ = rollDegrees;
    // The rotator turns front towards left for a positive yaw and left upwards for a
    // positive roll; the head's turn is undone, yaw first, then pitch, then roll.
    rotator_.setTargets(-yawDegrees * kRadiansPerDegree, pitchDegrees * kRadiansPerDegree,
                        -rollDegrees * kRadiansPerDegree, hoa::Sequence::YawPitchRoll, order_);
}

void AmbixBinaural::process(const float* const* inputs, float* left, float* right, std::int32_t frames) {
    const float* in[kChannels];
    for (std::int32_t done = 0; done < frames;) {
        const int n = frames - done < kChunk ? int(frames - done) : kChunk;
        for (int c = 0; c < kChannels; ++c) in[c] = c < channels_ ? inputs[c] + done : inputs[0] + done;
        rotator_.processReplacing(in, rotated_, n);
        bformat::runWidest(ConvolveTask{chunkStarts_, filters_, even_, odd_, evenCount_, oddCount_, taps_, n,
                                        even_sum_, odd_sum_});
        for (int t = 0; t < n; ++t) {
            left[done + t] = even_sum_[t] + odd_sum_[t];
            right[done + t] = even_sum_[t] - odd_sum_[t];
        }
        for (int c = 0; c < channels_; ++c) std::memmove(buffers_[c], buffers_[c] + n, sizeof(float) * kHistory);
        done += n;
    }
}

}  // namespace binaural
