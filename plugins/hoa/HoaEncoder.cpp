#include "HoaEncoder.h"

#include <cmath>
#include <cstring>

#include "HoaFrames.h"
#include "PortableMath.h"

namespace hoa {

namespace {

// Frames of a chunk: its two cleaned inputs (and the curve) stay in the first-level cache
// while every output channel is written in turn, one contiguous run each.
constexpr std::int32_t kChunk = 256;

struct CleanBody {
    const float* in;
    float* cleaned;

    template <typename Lane>
    ORVA_ALWAYS_INLINE void frames(std::int32_t n) const {
        storeLane(cleaned + n, loadFinite<Lane>(in + n));
    }
};

template <bool Accumulate, bool Moving>
struct ChannelBody {
    const float* left;
    const float* right;
    const float* curve;
    float* out;
    float fixedLeft, fixedRight, restLeft, restRight;

    template <typename Lane>
    ORVA_ALWAYS_INLINE void frames(std::int32_t n) const {
        const Lane l = loadLane<Lane>(left + n);
        const Lane r = loadLane<Lane>(right + n);
        Lane sum = l * fixedLeft + r * fixedRight;
        if (Moving) sum = sum + loadLane<Lane>(curve + n) * (l * restLeft + r * restRight);
        emitLane<Accumulate>(out + n, sum);
    }
};

template <bool Accumulate, bool Moving>
struct EncodingTask {
    const float* in[HoaEncoder::kInputs];
    float* out[kMaxChannels];
    int channels;
    const float* fixed;
    const float* rest;
    const float* curve;
    std::int32_t frames;

    template <typename DoubleLane>
    ORVA_ALWAYS_INLINE void run() const {
        using Lane = FloatLaneOf<DoubleLane>;
        alignas(64) float left[kChunk];
        alignas(64) float right[kChunk];
        for (std::int32_t start = 0; start < frames; start += kChunk) {
            const std::int32_t count = frames - start < kChunk ? frames - start : kChunk;
            runFloatLanes<Lane>(CleanBody{in[0] + start, left}, 0, count);
            runFloatLanes<Lane>(CleanBody{in[1] + start, right}, 0, count);
            for (int k = 0; k < channels; ++k) {
                // The next channel's run is asked for while this one is written: its lines
                // are rarely still in the first-level cache, and a store waits for its line.
                if (k + 1 < channels)
                    for (std::int32_t n = 0; n < count; n += 16) __builtin_prefetch(out[k + 1] + start + n, 1);
                const ChannelBody<Accumulate, Moving> body{left,         right,         curve + start,
                                                           out[k] + start, fixed[2 * k], fixed[2 * k + 1],
                                                           rest[2 * k],  rest[2 * k + 1]};
                runFloatLanes<Lane>(body, 0, count);
            }
        }
    }
};

// Inputs are read chunk by chunk before any output of the chunk is written, so outputs may
// be the input arrays.
template <bool Accumulate, bool Moving>
void encodePiece(const float* const* in, float* const* out, int channels, const float* fixed, const float* rest,
                 std::int32_t start, std::int32_t frames) {
    EncodingTask<Accumulate, Moving> task;
    for (int s = 0; s < HoaEncoder::kInputs; ++s) task.in[s] = in[s] + start;
    for (int c = 0; c < channels; ++c) task.out[c] = out[c] + start;
    task.channels = channels;
    task.fixed = fixed;
    task.rest = rest;
    task.curve = kGlideCurve.gain;
    task.frames = frames;
    bformat::runWidest(task);
}

bool sameSettings(const EncoderSettings& a, const EncoderSettings& b) {
    return a.order == b.order && a.azimuthRad == b.azimuthRad && a.elevationRad == b.elevationRad &&
           a.widthRad == b.widthRad && a.rollRad == b.rollRad && a.gain == b.gain &&
           a.normalisation == b.normalisation && a.stereo == b.stereo;
}

}  // namespace

void sourceDirections(const EncoderSettings& settings, double (&left)[3], double (&right)[3]) {
    const portable::SineCosine half = portable::sineCosine(0.5 * settings.widthRad);
    const portable::SineCosine roll = portable::sineCosine(settings.rollRad);
    const portable::SineCosine up = portable::sineCosine(settings.elevationRad);
    const portable::SineCosine turn = portable::sineCosine(settings.azimuthRad);
    for (int side = 0; side < 2; ++side) {
        double (&d)[3] = side == 0 ? left : right;
        const double y0 = side == 0 ? half.sine : -half.sine;
        // Roll about x, then elevation (about y, front upwards), then azimuth (about z).
        const double x1 = half.cosine;
        const double y1 = y0 * roll.cosine;
        const double z1 = y0 * roll.sine;
        const double x2 = x1 * up.cosine - z1 * up.sine;
        const double z2 = x1 * up.sine + z1 * up.cosine;
        d[0] = x2 * turn.cosine - y1 * turn.sine;
        d[1] = x2 * turn.sine + y1 * turn.cosine;
        d[2] = z2;
    }
}

void HoaEncoder::setTargets(const EncoderSettings& requested) {
    EncoderSettings settings = requested;
    settings.order = settings.order < 1 ? 1 : (settings.order > kMaxOrder ? kMaxOrder : settings.order);
    if (known_ && sameSettings(settings, settings_)) return;
    double left[3], right[3];
    sourceDirections(settings, left, right);
    if (!settings.stereo) {
        EncoderSettings centre = settings;
        centre.widthRad = 0.0;
        sourceDirections(centre, left, right);
    }
    double harmonicsLeft[kMaxChannels], harmonicsRight[kMaxChannels];
    evaluate(left[0], left[1], left[2], settings.order, settings.normalisation, harmonicsLeft);
    evaluate(right[0], right[1], right[2], settings.order, settings.normalisation, harmonicsRight);
    double weights[kWeights];
    for (int k = 0; k < kChannels; ++k) {
        weights[2 * k] = settings.gain * harmonicsLeft[k];
        weights[2 * k + 1] = settings.stereo ? settings.gain * harmonicsRight[k] : 0.0;
    }
    for (double w : weights)
        if (!std::isfinite(w)) return;
    std::memcpy(glide_.target, weights, sizeof weights);
    settings_ = settings;
    known_ = true;
    resting_ = false;
}

int HoaEncoder::activeChannels() const {
    const double* current = glide_.current();
    for (int c = kChannels - 1; c >= channelsOfOrder(settings_.order); --c)
        if (current[2 * c] != 0.0 || current[2 * c + 1] != 0.0) {
            int degree = 0;
            while (channelsOfOrder(degree) <= c) ++degree;
            return channelsOfOrder(degree);
        }
    return channelsOfOrder(settings_.order);
}

template <bool Accumulate>
void HoaEncoder::run(const float* const* inputs, float* const* outputs, std::int32_t frames) {
    const float* in[kInputs] = {inputs[0], inputs[1]};
    float* out[kChannels];
    std::memcpy(out, outputs, sizeof out);
    bool settled = true;
    int channels = channelsOfOrder(settings_.order);
    for (std::int32_t start = 0; start < frames; start += kGlidePiece) {
        const std::int32_t piece = frames - start < kGlidePiece ? frames - start : kGlidePiece;
        channels = resting_ ? channelsOfOrder(settings_.order) : activeChannels();
        glide_.beginPiece(2 * channels);
        if (glide_.moving())
            encodePiece<Accumulate, true>(in, out, channels, glide_.fixed, glide_.rest, start, piece);
        else
            encodePiece<Accumulate, false>(in, out, channels, glide_.fixed, glide_.rest, start, piece);
        settled = settled && !glide_.moving();
        resting_ = !glide_.moving();
        glide_.endPiece(2 * channels, piece);
    }
    if (!Accumulate) clearChannels(out, channels, kChannels, frames);
    lastSettled_ = settled;
}

void HoaEncoder::processReplacing(const float* const* inputs, float* const* outputs, std::int32_t frames) {
    run<false>(inputs, outputs, frames);
}

void HoaEncoder::processAccumulating(const float* const* inputs, float* const* outputs, std::int32_t frames) {
    run<true>(inputs, outputs, frames);
}

}  // namespace hoa
