// Renders an AmbiX field (ACN, SN3D) of order 1 to 7 to two ears: the field turned against
// the listener's head (hoa::HoaRotator, the rotator's matrices, gliding when the angles
// change), then every channel convolved with its ear filter and summed. Orders 3 to 7 use
// the magnitude-least-squares filters of AmbixFilterTables.h; orders 1 and 2 those of
// the B-format renderer (BinauralFilterTables.h), their channels taken from ACN/SN3D.
// Channels even in y (index m ≥ 0) give the same to both ears and are summed into E,
// those odd in y into O: left = E + O, right = E − O, so each channel is convolved once.
//
// Direct convolution over the whole filter (128 taps at 44.1 and 48 kHz, 256 above): no
// latency. Each output frame is a sum over channels, then taps, in a fixed order; the
// vector variants only do several frames at once, so every processor gives the same bits.
//
// About 200 kB (filters and history): owners keep it on the heap. setup() and the
// constructor may be slow; [audio-thread] setHeadTurn() and process()
// allocate nothing, take no lock and make no system call.
#pragma once

#include <cstdint>

#include "HoaRotator.h"

namespace binaural {

class AmbixBinaural {
public:
    static constexpr int kMaxOrder = 7;
    static constexpr int kChannels = 64;
    static constexpr int kMaxTaps = 256;
    static constexpr int kChunk = 128;  // frames turned and convolved at a time

    AmbixBinaural();
    // The filters of the supported rate nearest to `sampleRate` at `order` (clamped to
    // 1..7); clears the history.
    void setup(double sampleRate, int order);
    void reset();
    int order() const { return order_; }
    int taps() const { return taps_; }

    // Head angles in degrees, the binaural monitor's senses (HeadRotation.h): a yaw of θ
    // puts a source at azimuth a to a − θ. The next process() glides to them.
    void setHeadTurn(double yawDegrees, double pitchDegrees, double rollDegrees);

    // `inputs`: 64 channel pointers, of which the first (order + 1)² are read.
    void process(const float* const* inputs, float* left, float* right, std::int32_t frames);

private:
    static constexpr int kHistory = kMaxTaps - 1;

    hoa::HoaRotator rotator_;
    float filters_[kChannels * kMaxTaps];  // the order's left-ear filters, channel after channel
    int order_ = 1, taps_ = 0, channels_ = 4;
    int even_[kChannels], odd_[kChannels];
    int evenCount_ = 0, oddCount_ = 0;
    double yaw_ = 0.0, pitch_ = 0.0, roll_ = 0.0;
    alignas(64) float buffers_[kChannels][kHistory + kChunk];
    float* chunkStarts_[kChannels];
    // Where the rotator writes each channel: the channel's chunk up to the order, above it
    // one shared scratch chunk (the rotator silences those channels; nothing reads them).
    float* rotated_[kChannels];
    alignas(64) float scratch_[kChunk];
    alignas(64) float even_sum_[kChunk];
    alignas(64) float odd_sum_[kChunk];
};

}  // namespace binaural
