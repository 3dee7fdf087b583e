// Moving blocks in chunks of eight frames, in two strands that the processor overlaps: the
// glide's recurrence records the next chunk's coefficients, one value a frame, while the
// channel arithmetic of the current chunk runs several frames at once on the recorded
// values. Every coefficient goes through the same steps as frame by frame, and every frame
// uses the values the frame-by-frame loop would; only the order of independent work changes.
#pragma once

#include <cstdint>
#include <cstring>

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

// The recurrence's values for the next kChunkFrames frames, stepping `value` past them.
template <int N>
ORVA_ALWAYS_INLINE void recordChunk(double (&value)[N], const double (&stepTarget)[N], GlideHistory<N>& history) {
    // One frame a pass: unrolled over frames, the compiler would gather each coefficient's
    // values into vectors with shuffles; frame by frame they are plain scalar stores.
#pragma GCC unroll 1
    for (int i = 0; i < kChunkFrames; ++i)
#pragma GCC unroll 16
        for (int k = 0; k < N; ++k) {
            history.value[k][i] = value[k];
            value[k] = glideStep(value[k], stepTarget[k]);
        }
}

// A moving block: whole chunks through `body.template frames<Lane>(c, n)` with recorded
// coefficients, the rest frame by frame with the glide's own values.
template <typename Lane, int N, typename Body>
ORVA_ALWAYS_INLINE void runMovingWith(GlideBlock<N>& glide, const Body& body, std::int32_t frames) {
    constexpr int kLanes = kLaneFrames<Lane>;
    const std::int32_t chunks = frames / kChunkFrames;
    if (chunks > 0) {
        double value[N];
        double stepTarget[N];
        for (int k = 0; k < N; ++k) {
            value[k] = glide.value[k];
            stepTarget[k] = glide.stepTarget[k];
        }
        GlideHistory<N> history[2];
        recordChunk(value, stepTarget, history[0]);
        for (std::int32_t chunk = 0; chunk < chunks; ++chunk) {
            if (chunk + 1 < chunks) recordChunk(value, stepTarget, history[(chunk + 1) & 1]);
            const GlideHistory<N>& recorded = history[chunk & 1];
            for (int i = 0; i < kChunkFrames; i += kLanes)
                body.template frames<Lane>(RecordedCoefficients<Lane, N>{recorded, i}, chunk * kChunkFrames + i);
        }
        for (int k = 0; k < N; ++k) glide.value[k] = value[k];
    }
    for (std::int32_t n = chunks * kChunkFrames; n < frames; ++n) {
        body.template frames<double>(static_cast<const double*>(glide.value), n);
        glide.step();
    }
}

template <int N, typename Body>
void runMovingPairs(GlideBlock<N>& glide, const Body& body, std::int32_t frames) {
    runMovingWith<FramePair>(glide, body, frames);
}

#if ORVA_WIDE_FRAMES
template <int N, typename Body>
__attribute__((target("avx2"))) void runMovingQuads(GlideBlock<N>& glide, const Body& body, std::int32_t frames) {
    runMovingWith<FrameQuad>(glide, body, frames);
}

template <int N, typename Body>
__attribute__((target("avx512f"))) void runMovingOcts(GlideBlock<N>& glide, const Body& body, std::int32_t frames) {
    runMovingWith<FrameOct>(glide, body, frames);
}
#endif

// All `frames` frames of a moving block, in the widest steps available; `glide` ends
// holding the values after the block.
template <int N, typename Body>
void runMoving(GlideBlock<N>& glide, const Body& body, std::int32_t frames) {
#if ORVA_WIDE_FRAMES
    switch (frameWidth()) {
        case FrameWidth::Eight: runMovingOcts(glide, body, frames); return;
        case FrameWidth::Four: runMovingQuads(glide, body, frames); return;
        case FrameWidth::Two: break;
    }
#endif
    runMovingPairs(glide, body, frames);
}

}  // namespace bformat
