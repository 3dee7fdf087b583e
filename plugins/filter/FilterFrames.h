// The filter's sample loop on plain values, free of the host layer: stage 1 ticks with the
// scaled input, stage 2 with stage 1's output of the type, and the blend of the two is
// scaled and written to both outputs. Type, gains and slope come from `Controls` for every
// frame (the plug-in reads its live parameter values there).
//
// The frames run in stretches of one type: within a stretch the type's output is a fixed
// register instead of a choice per frame, which keeps the loop short enough for the two
// stages' recurrences to set its pace. A stretch ends at the first frame whose type value
// differs; each frame's values are read once, in the order type, input gain, slope, output
// gain, and go through exactly the operations of the frame-by-frame formulas.
//
// [audio-thread] Allocates nothing, takes no lock.
#pragma once

#include <cstdint>
#include <cstring>

#include "QelFilterStage.h"
#include "WideFrames.h"

namespace filterframes {

// The filter type of a stored type value: 0 low, 1 band, 2 high pass, as the value's whole
// part; -1 (no filter) for values outside, NaN included.
inline int filterTypeOf(float value) { return value > -1.0f && value < 3.0f ? static_cast<int>(value) : -1; }

// Compared as bits: one integer comparison, and a NaN type value continues its stretch.
inline bool sameBits(float a, float b) {
    std::uint32_t bitsA, bitsB;
    std::memcpy(&bitsA, &a, sizeof a);
    std::memcpy(&bitsB, &b, sizeof b);
    return bitsA == bitsB;
}

// Where a block's samples go: written or added to both outputs, with the running peak of
// the first.
template <bool Accumulate>
struct FrameSink {
    float* first;
    float* second;
    float peak;

    ORVA_ALWAYS_INLINE void emit(std::int32_t n, float y) {
        if (Accumulate) {
            first[n] = first[n] + y;
            second[n] = second[n] + y;
            if (first[n] > peak) peak = first[n];
        } else {
            first[n] = y;
            second[n] = y;
            if (y > peak) peak = y;
        }
    }
};

// Frames from n while the type value stays `typeValue` (frame n's, already read); Type is
// its filter type, or -1 for none (stage 1 still ticks; the scaled input passes). Returns
// the first frame not run, with `typeValue` then holding that frame's type value.
template <int Type, bool Accumulate, typename Controls>
ORVA_ALWAYS_INLINE std::int32_t runStretch(const Controls& controls, TQelFilter1& stage1,
                                                              TQelFilter1& stage2, const float* in,
                                                              FrameSink<Accumulate>& sink, std::int32_t n,
                                                              std::int32_t frames, float& typeValue) {
    for (;;) {
        const float s = in[n] * controls.inputGain();
        stage1.tick(s);
        float y = s;
        if constexpr (Type >= 0) {
            const float first = stage1.output(Type);
            stage2.tick(first);
            const float mix = controls.slope();
            y = (1.0f - mix) * first + mix * stage2.output(Type);
        }
        sink.emit(n, y * controls.outputGain());
        if (++n == frames) return n;
        const float next = controls.typeValue();
        if (!sameBits(next, typeValue)) {
            typeValue = next;
            return n;
        }
    }
}

// All frames of a block. The stages are taken as local copies: stores into the output
// buffers cannot then be taken to change their state, which stays in registers.
template <bool Accumulate, typename Controls>
ORVA_ALWAYS_INLINE void runFrames(const Controls& controls, TQelFilter1& stage1,
                                                     TQelFilter1& stage2, const float* in,
                                                     FrameSink<Accumulate>& sink, std::int32_t frames) {
    if (frames <= 0) return;
    TQelFilter1 first = stage1;
    TQelFilter1 second = stage2;
    FrameSink<Accumulate> local = sink;
    float typeValue = controls.typeValue();
    for (std::int32_t n = 0; n < frames;) {
        switch (filterTypeOf(typeValue)) {
            case TQelFilter1::kLow:
                n = runStretch<TQelFilter1::kLow>(controls, first, second, in, local, n, frames, typeValue);
                break;
            case TQelFilter1::kBand:
                n = runStretch<TQelFilter1::kBand>(controls, first, second, in, local, n, frames, typeValue);
                break;
            case TQelFilter1::kHigh:
                n = runStretch<TQelFilter1::kHigh>(controls, first, second, in, local, n, frames, typeValue);
                break;
            default: n = runStretch<-1>(controls, first, second, in, local, n, frames, typeValue); break;
        }
    }
    stage1 = first;
    stage2 = second;
    sink = local;
}

}  // namespace filterframes
