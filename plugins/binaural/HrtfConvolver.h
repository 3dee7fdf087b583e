// The binaural rendering: the turned B-format channels, each convolved with its ear filter
// (BinauralFilterTables.h), summed for each ear. The channels that are the same for both
// ears (W X Z R S U) and those that change sign (Y T V) are summed apart, E and O, so each
// channel is convolved once: left = E + O, right = E − O. Direct convolution: no latency.
//
// Every output frame is a sum over channels, then taps, in the same order whatever the
// processor, and the vector versions (where the processor has them) only do several
// frames at once, so all give the same bits.
#pragma once

#include <cstdint>

#include "BinauralFilterTables.h"

namespace binaural {

// The filter set of the supported rate nearest to `sampleRate`.
const FilterSet& filterSetFor(double sampleRate);

class HrtfConvolver {
public:
    static constexpr int kChannels = 9;
    static constexpr int kMaxTaps = 256;
    static constexpr int kChunk = 128;  // frames turned and convolved at a time

    HrtfConvolver() { clear(); }
    void clear();
    // Silence in the second-order channels' history (R to V), which first-order chunks
    // leave untouched: a switch to second order starts from it.
    void clearSecondOrder();

    // The channel buffers the next chunk's turned input goes into: kChunk frames each.
    float* const* chunkInput() { return chunkStarts_; }
    // Convolves the `frames` (≤ kChunk) frames just written to chunkInput(), using the first
    // `channels` channels (4 or 9) and `filters` (taps × channels), into sums E and O; then
    // keeps the history the next chunk needs.
    void convolve(const float* filters, int taps, int channels, int frames, float* even, float* odd);

private:
    static constexpr int kHistory = kMaxTaps - 1;
    alignas(64) float buffers_[kChannels][kHistory + kChunk];
    float* chunkStarts_[kChannels];
};

}  // namespace binaural
