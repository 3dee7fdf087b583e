#include "RigDecoding.h"

#include <algorithm>
#include <type_traits>

#include "WideFrames.h"

namespace rig {

namespace {

using bformat::kLaneFrames;
using bformat::loadFrames;
using bformat::NarrowerLane;
using bformat::storeFrames;

// The frames from n, one per lane: every channel the table reads is loaded (widened to
// double) before any output is written, so the outputs may be the input buffers. Each
// speaker's sum runs over the channels in the table's order, then takes the volume; the
// channel count is a template argument so the sum is unrolled and the inputs stay in
// registers while every speaker's sum is formed from them.
template <typename Lane, int channelCount>
ORVA_ALWAYS_INLINE void decodeFrames(const RigTable& table,
                                                        const double (*coefficients)[kChannelCount],
                                                        const float* const* inputs, float* const* outputs,
                                                        std::int32_t n, double volume) {
    Lane in[channelCount];
    for (int j = 0; j < channelCount; ++j) in[j] = loadFrames<Lane>(inputs[table.channels[j]] + n);
    for (int k = 0; k < table.speakerCount; ++k) {
        const double* row = coefficients[k];
        Lane sum = row[0] * in[0];
        for (int j = 1; j < channelCount; ++j) sum = sum + row[j] * in[j];
        storeFrames(outputs[k] + n, sum * volume);
    }
}

// Frames [n, end) in steps of Lane's width while a whole step fits, the rest in ever
// narrower steps down to single frames.
template <typename Lane, int channelCount>
ORVA_ALWAYS_INLINE void runBody(const RigTable& table, const double (*coefficients)[kChannelCount],
                                                   const float* const* inputs, float* const* outputs,
                                                   std::int32_t n, std::int32_t end, double volume) {
    for (; n + kLaneFrames<Lane> <= end; n += kLaneFrames<Lane>)
        decodeFrames<Lane, channelCount>(table, coefficients, inputs, outputs, n, volume);
    if constexpr (!std::is_same_v<Lane, double>)
        runBody<NarrowerLane<Lane>, channelCount>(table, coefficients, inputs, outputs, n, end, volume);
}

// One block's frames of a table with `channelCount` channels. Where wide frames are built
// (x86-64 Linux) the sums also exist compiled for AVX2 and AVX-512 (four and eight doubles
// per instruction), chosen at run time by bformat::runWidest; elsewhere SSE2 pairs. All do
// the same IEEE additions and multiplications in the same order (never fused), so their
// results are equal.
template <int channelCount>
struct DecodeTask {
    const RigTable& table;
    const double (*coefficients)[kChannelCount];
    const float* const* inputs;
    float* const* outputs;
    std::int32_t offset;
    std::int32_t frames;
    double volume;

    template <typename Lane>
    ORVA_ALWAYS_INLINE void run() const {
        runBody<Lane, channelCount>(table, coefficients, inputs, outputs, offset, offset + frames, volume);
    }
};

template <int channelCount>
void decodeWith(const RigTable& table, const double (*coefficients)[kChannelCount], const float* const* inputs,
                float* const* outputs, std::int32_t offset, std::int32_t frames, double volume) {
    bformat::runWidest(DecodeTask<channelCount>{table, coefficients, inputs, outputs, offset, frames, volume});
}

}  // namespace

void BlendedMatrix::prepare(const RigTable& table, float blend) {
    if (table_ == &table && blend_ == blend) return;
    table_ = &table;
    blend_ = blend;
    const double m = blend;
    for (int k = 0; k < table.speakerCount; ++k)
        for (int j = 0; j < table.channelCount; ++j)
            coefficients_[k][j] =
                static_cast<double>(table.controlledAt(k, j)) + m * static_cast<double>(table.differenceAt(k, j));
}

void BlendedMatrix::decode(const float* const* inputs, float* const* outputs, std::int32_t offset, std::int32_t frames,
                           float volume) const {
    if (!table_) return;
    const RigTable& table = *table_;
    switch (table.channelCount) {
        case 3: decodeWith<3>(table, coefficients_, inputs, outputs, offset, frames, volume); break;
        case 4: decodeWith<4>(table, coefficients_, inputs, outputs, offset, frames, volume); break;
        case 5: decodeWith<5>(table, coefficients_, inputs, outputs, offset, frames, volume); break;
        case 8: decodeWith<8>(table, coefficients_, inputs, outputs, offset, frames, volume); break;
        default: decodeWith<9>(table, coefficients_, inputs, outputs, offset, frames, volume); break;
    }
    silence(outputs, table.speakerCount, offset, frames);
}

void decodeStereo(const float* const* inputs, float* const* outputs, std::int32_t offset, std::int32_t frames,
                  float volume) {
    const double g = volume;
    const double w = kStereoW;
    for (std::int32_t i = offset; i < offset + frames; ++i) {
        const double inW = inputs[W][i];
        const double inY = inputs[Y][i];
        const float left = static_cast<float>((kStereoY * inY + w * inW) * g);
        const float right = static_cast<float>((w * inW - kStereoY * inY) * g);
        outputs[0][i] = left;
        outputs[1][i] = right;
    }
    silence(outputs, 2, offset, frames);
}

void silence(float* const* outputs, int firstOutput, std::int32_t offset, std::int32_t frames) {
    for (int k = firstOutput; k < kMaxSpeakers; ++k) std::fill(outputs[k] + offset, outputs[k] + offset + frames, 0.0f);
}

}  // namespace rig
