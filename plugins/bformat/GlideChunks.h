// Moving blocks in chunks of eight frames, in two strands that the processor overlaps: the
// glide's recurrence records the next chunk's coefficients, one value a frame, while the
// channel arithmetic of the current chunk runs several frames at once on the recorded
// values. Every coefficient goes through the same steps as frame by frame, and every frame
// uses the values the frame-by-frame loop would; only the order of independent work changes.
#pragma once

#include <cstdint>
#include <cstring>
#include <type_traits>

#include "GlideBlock.h"
#include "WideFrames.h"

namespace bformat {

constexpr std::int32_t kChunkFrames = 8;

// Coefficient k at the chunk's frame i: value[k][i].
template <int N>
struct GlideHistory {
    double value[N][kChunkFrames];
};

template <typename Lane>
ORVA_ALWAYS_INLINE Lane loadCoefficients(const double* values) {
    Lane lane;
    std::memcpy(&lane, values, sizeof lane);
    return lane;
}

// Coefficients as `c[k]` for the frames from `first` of a recorded chunk, one per lane.
template <typename Lane, int N>
struct RecordedCoefficients {
    const GlideHistory<N>& history;
    int first;
    ORVA_ALWAYS_INLINE Lane operator[](int k) const { return loadCoefficients<Lane>(&history.value[k][first]); }
};

// The glide's state during a moving block's chunks, scalar by scalar: each record() stores
// the next kChunkFrames frames' values and steps past them.
template <int N>
struct ScalarRecorder {
    double value[N];
    double stepTarget[N];

    ORVA_ALWAYS_INLINE explicit ScalarRecorder(const GlideBlock<N>& glide) {
        for (int k = 0; k < N; ++k) {
            value[k] = glide.value[k];
            stepTarget[k] = glide.stepTarget[k];
        }
    }

    ORVA_ALWAYS_INLINE void record(GlideHistory<N>& history) {
        // One frame a pass: unrolled over frames, the compiler would gather each
        // coefficient's values into vectors with shuffles; frame by frame they are plain stores.
#pragma GCC unroll 1
        for (int i = 0; i < kChunkFrames; ++i)
#pragma GCC unroll 16
            for (int k = 0; k < N; ++k) {
                history.value[k][i] = value[k];
                value[k] = glideStep(value[k], stepTarget[k]);
            }
    }

    ORVA_ALWAYS_INLINE void prepare(GlideHistory<N>&) const {}

    ORVA_ALWAYS_INLINE void storeInto(GlideBlock<N>& glide) const {
        for (int k = 0; k < N; ++k) glide.value[k] = value[k];
    }
};

// Four rows (one frame's four coefficients each) into four columns (one coefficient's four
// frames each).
ORVA_ALWAYS_INLINE void transpose(const FrameQuad* rows, FrameQuad (&columns)[4]) {
    const FrameQuad t0 = __builtin_shufflevector(rows[0], rows[1], 0, 4, 2, 6);
    const FrameQuad t1 = __builtin_shufflevector(rows[0], rows[1], 1, 5, 3, 7);
    const FrameQuad t2 = __builtin_shufflevector(rows[2], rows[3], 0, 4, 2, 6);
    const FrameQuad t3 = __builtin_shufflevector(rows[2], rows[3], 1, 5, 3, 7);
    columns[0] = __builtin_shufflevector(t0, t2, 0, 1, 4, 5);
    columns[1] = __builtin_shufflevector(t1, t3, 0, 1, 4, 5);
    columns[2] = __builtin_shufflevector(t0, t2, 2, 3, 6, 7);
    columns[3] = __builtin_shufflevector(t1, t3, 2, 3, 6, 7);
}

// The same with four coefficients to a vector, each chunk's rows of values transposed into
// the history's four-frame columns. Four-double vectors rather than eight: eight-double
// ones occupy their unit for two cycles on some processors, and a step of the recurrence
// that becomes ready behind one waits; their transposes also take more shuffles.
//
// A group of four whose values all sit on the glide's fixed point holds still through the
// block: prepare() writes its columns into each history once, and record() leaves them.
template <int N>
struct QuadRecorder {
    static constexpr int kGroups = (N + 3) / 4;  // lanes past N stay 0
    FrameQuad state[kGroups] = {};
    FrameQuad stepTarget[kGroups] = {};
    bool still[kGroups];

    ORVA_ALWAYS_INLINE explicit QuadRecorder(const GlideBlock<N>& glide) {
        for (int g = 0; g < kGroups; ++g) still[g] = glide.shortcutAllowed;
        for (int k = 0; k < N; ++k) {
            state[k / 4][k % 4] = glide.value[k];
            stepTarget[k / 4][k % 4] = glide.stepTarget[k];
            still[k / 4] = still[k / 4] && glideStep(glide.value[k], glide.stepTarget[k]) == glide.value[k];
        }
    }

    ORVA_ALWAYS_INLINE void prepare(GlideHistory<N>& history) const {
        for (int k = 0; k < N; ++k)
            if (still[k / 4])
                for (double& value : history.value[k]) value = state[k / 4][k % 4];
    }

    ORVA_ALWAYS_INLINE void record(GlideHistory<N>& history) {
        for (int g = 0; g < kGroups; ++g) {
            if (still[g]) continue;
            FrameQuad rows[kChunkFrames];
            for (int i = 0; i < kChunkFrames; ++i) {
                rows[i] = state[g];
                state[g] = kGlideKeep * state[g] + stepTarget[g];  // glideStep, lane by lane
            }
            for (int first = 0; first < kChunkFrames; first += 4) {
                FrameQuad columns[4];
                transpose(rows + first, columns);
                for (int k = 0; k < 4 && 4 * g + k < N; ++k)
                    std::memcpy(&history.value[4 * g + k][first], &columns[k], sizeof columns[k]);
            }
        }
    }

    ORVA_ALWAYS_INLINE void storeInto(GlideBlock<N>& glide) const {
        for (int k = 0; k < N; ++k) glide.value[k] = state[k / 4][k % 4];
    }
};

// A moving block: whole chunks through `body.template frames<Lane>(c, n)` with recorded
// coefficients, the rest frame by frame with the glide's own values. The body is copied to
// a local, so its buffer pointers stay in registers past the output stores.
template <typename Lane, typename Recorder, int N, typename Body>
ORVA_ALWAYS_INLINE void runMovingWith(GlideBlock<N>& glide, const Body& sharedBody, std::int32_t frames) {
    constexpr int kLanes = kLaneFrames<Lane>;
    const Body body = sharedBody;
    const std::int32_t chunks = frames / kChunkFrames;
    if (chunks > 0) {
        Recorder recorder(glide);
        GlideHistory<N> history[2];
        recorder.prepare(history[0]);
        recorder.prepare(history[1]);
        recorder.record(history[0]);
        for (std::int32_t chunk = 0; chunk < chunks; ++chunk) {
            if (chunk + 1 < chunks) recorder.record(history[(chunk + 1) & 1]);
            const GlideHistory<N>& recorded = history[chunk & 1];
            for (int i = 0; i < kChunkFrames; i += kLanes)
                body.template frames<Lane>(RecordedCoefficients<Lane, N>{recorded, i}, chunk * kChunkFrames + i);
        }
        recorder.storeInto(glide);
    }
    for (std::int32_t n = chunks * kChunkFrames; n < frames; ++n) {
        body.template frames<double>(static_cast<const double*>(glide.value), n);
        glide.step();
    }
}

// A moving block's frames. With AVX-512 the recurrence runs as four-double vectors and
// transposes, and the frames go four at a time; with AVX2's sixteen vector registers the
// rows being transposed would not all fit, and with pairs the shuffles would cost more
// than they save: there it runs scalar by scalar.
template <int N, typename Body>
struct MovingTask {
    GlideBlock<N>& glide;
    const Body& body;
    std::int32_t frames;

    template <typename Lane>
    ORVA_ALWAYS_INLINE void run() const {
        if constexpr (std::is_same_v<Lane, FrameOct>)
            runMovingWith<FrameQuad, QuadRecorder<N>>(glide, body, frames);
        else
            runMovingWith<Lane, ScalarRecorder<N>>(glide, body, frames);
    }
};

// All `frames` frames of a moving block, in the widest steps available; `glide` ends
// holding the values after the block.
template <int N, typename Body>
void runMoving(GlideBlock<N>& glide, const Body& body, std::int32_t frames) {
    runWidest(MovingTask<N, Body>{glide, body, frames});
}

}  // namespace bformat
