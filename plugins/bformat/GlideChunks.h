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

// Rows (one frame's eight coefficients each) into columns (one coefficient's eight frames).
ORVA_ALWAYS_INLINE void transpose(const FrameOct (&rows)[kChunkFrames], FrameOct (&columns)[kChunkFrames]) {
    FrameOct t[8];  // pairs of rows interleaved: even lanes, then odd lanes
    for (int i = 0; i < 8; i += 2) {
        t[i] = __builtin_shufflevector(rows[i], rows[i + 1], 0, 8, 2, 10, 4, 12, 6, 14);
        t[i + 1] = __builtin_shufflevector(rows[i], rows[i + 1], 1, 9, 3, 11, 5, 13, 7, 15);
    }
    FrameOct u[8];  // four rows of columns k and k + 4
    for (int i = 0; i < 8; i += 4) {
        u[i] = __builtin_shufflevector(t[i], t[i + 2], 0, 1, 8, 9, 4, 5, 12, 13);
        u[i + 1] = __builtin_shufflevector(t[i + 1], t[i + 3], 0, 1, 8, 9, 4, 5, 12, 13);
        u[i + 2] = __builtin_shufflevector(t[i], t[i + 2], 2, 3, 10, 11, 6, 7, 14, 15);
        u[i + 3] = __builtin_shufflevector(t[i + 1], t[i + 3], 2, 3, 10, 11, 6, 7, 14, 15);
    }
    for (int k = 0; k < 4; ++k) {
        columns[k] = __builtin_shufflevector(u[k], u[k + 4], 0, 1, 2, 3, 8, 9, 10, 11);
        columns[k + 4] = __builtin_shufflevector(u[k], u[k + 4], 4, 5, 6, 7, 12, 13, 14, 15);
    }
}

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

    ORVA_ALWAYS_INLINE void storeInto(GlideBlock<N>& glide) const {
        for (int k = 0; k < N; ++k) glide.value[k] = value[k];
    }
};

// The same with eight coefficients to a vector, each chunk's rows of values transposed into
// the history's columns: fewer instructions where eight-double shuffles are single
// instructions (AVX-512), many more elsewhere.
template <int N>
struct VectorRecorder {
    static constexpr int kVectors = (N + 7) / 8;  // lanes past N stay 0
    FrameOct state[kVectors] = {};
    FrameOct stepTarget[kVectors] = {};

    ORVA_ALWAYS_INLINE explicit VectorRecorder(const GlideBlock<N>& glide) {
        for (int k = 0; k < N; ++k) {
            state[k / 8][k % 8] = glide.value[k];
            stepTarget[k / 8][k % 8] = glide.stepTarget[k];
        }
    }

    ORVA_ALWAYS_INLINE void record(GlideHistory<N>& history) {
        for (int v = 0; v < kVectors; ++v) {
            FrameOct rows[kChunkFrames];
            for (int i = 0; i < kChunkFrames; ++i) {
                rows[i] = state[v];
                state[v] = kGlideKeep * state[v] + stepTarget[v];  // glideStep, lane by lane
            }
            FrameOct columns[kChunkFrames];
            transpose(rows, columns);
            for (int k = 0; k < 8 && 8 * v + k < N; ++k)
                std::memcpy(history.value[8 * v + k], &columns[k], sizeof columns[k]);
        }
    }

    ORVA_ALWAYS_INLINE void storeInto(GlideBlock<N>& glide) const {
        for (int k = 0; k < N; ++k) glide.value[k] = state[k / 8][k % 8];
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

// A moving block's frames. With eight-frame vectors (AVX-512) the recurrence runs as
// vectors and transposes; with narrower ones the shuffles would cost more than they save.
template <int N, typename Body>
struct MovingTask {
    GlideBlock<N>& glide;
    const Body& body;
    std::int32_t frames;

    template <typename Lane>
    ORVA_ALWAYS_INLINE void run() const {
        using Recorder = std::conditional_t<std::is_same_v<Lane, FrameOct>, VectorRecorder<N>, ScalarRecorder<N>>;
        runMovingWith<Lane, Recorder>(glide, body, frames);
    }
};

// All `frames` frames of a moving block, in the widest steps available; `glide` ends
// holding the values after the block.
template <int N, typename Body>
void runMoving(GlideBlock<N>& glide, const Body& body, std::int32_t frames) {
    runWidest(MovingTask<N, Body>{glide, body, frames});
}

}  // namespace bformat
