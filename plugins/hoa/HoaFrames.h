// Float lanes for the higher-order kernels, dispatched like the first-order family's loops
// (bformat::runWidest): a task's run<Lane>() gets the widest double vector the processor and
// build allow, and works on the float vector of the same size (16, 8 or 4 frames a step),
// then narrower steps down to single frames. Every lane goes through the same IEEE float
// operations as a single frame (nothing is fused), so every width gives the same samples.
#pragma once

#include <cstdint>
#include <cstring>
#include <type_traits>

#include "WideFrames.h"

namespace hoa {

using Float4 = float __attribute__((vector_size(16)));
using Float8 = float __attribute__((vector_size(32)));
using Float16 = float __attribute__((vector_size(64)));

// The float vector as wide as a double vector (a vector_size of a dependent size on an alias
// template would be dropped, leaving plain float).
template <typename DoubleLane>
using FloatLaneOf = std::conditional_t<sizeof(DoubleLane) == 64, Float16,
                                       std::conditional_t<sizeof(DoubleLane) == 32, Float8, Float4>>;

template <typename Lane>
constexpr std::int32_t kFloatFrames = std::is_same_v<Lane, float> ? 1 : static_cast<std::int32_t>(sizeof(Lane) / 4);

static_assert(sizeof(FloatLaneOf<bformat::FramePair>) == 16 && sizeof(FloatLaneOf<double __attribute__((vector_size(64)))>) == 64,
              "four to sixteen frames a step");

template <typename Lane>
using NarrowerFloat = std::conditional_t<
    std::is_same_v<Lane, Float16>, Float8,
    std::conditional_t<std::is_same_v<Lane, Float8>, Float4, float>>;

template <typename Lane>
ORVA_ALWAYS_INLINE Lane loadLane(const float* samples) {
    if constexpr (std::is_same_v<Lane, float>) {
        return *samples;
    } else {
        Lane lane;
        std::memcpy(&lane, samples, sizeof lane);
        return lane;
    }
}

template <typename Lane>
ORVA_ALWAYS_INLINE void storeLane(float* samples, Lane value) {
    if constexpr (std::is_same_v<Lane, float>)
        *samples = value;
    else
        std::memcpy(samples, &value, sizeof value);
}

// A non-finite sample (NaN or infinite) counts as silence: v − v is 0 only for finite v.
template <typename Lane>
ORVA_ALWAYS_INLINE Lane finiteOrZero(Lane v) {
    if constexpr (std::is_same_v<Lane, float>) {
        return v - v == 0.0f ? v : 0.0f;
    } else {
        using Bits = decltype(v == v);  // the int32 vector of the same size
        const Bits keep = (v - v) == Lane{};
        return reinterpret_cast<Lane>(reinterpret_cast<Bits>(v) & keep);
    }
}

template <typename Lane>
ORVA_ALWAYS_INLINE Lane loadFinite(const float* samples) {
    return finiteOrZero(loadLane<Lane>(samples));
}

template <bool Accumulate, typename Lane>
ORVA_ALWAYS_INLINE void emitLane(float* samples, Lane value) {
    if (Accumulate)
        storeLane(samples, loadLane<Lane>(samples) + value);
    else
        storeLane(samples, value);
}

// Frames [n, frames) through body.template frames<Lane>(n), in steps of Lane while a whole
// step fits, the rest in ever narrower steps.
template <typename Lane, typename Body>
ORVA_ALWAYS_INLINE void runFloatLanes(const Body& body, std::int32_t n, std::int32_t frames) {
    for (; n + kFloatFrames<Lane> <= frames; n += kFloatFrames<Lane>) body.template frames<Lane>(n);
    if constexpr (!std::is_same_v<Lane, float>) runFloatLanes<NarrowerFloat<Lane>>(body, n, frames);
}

// Channels [from, to) of `out` silent (+0.0) for `frames` frames. A channel that already
// holds +0.0 throughout (a host's buffer the last block left silent) is only read; any other
// is written. Reading costs the caches about half of what writing does, and the samples end
// the same either way.
void clearChannels(float* const* out, int from, int to, std::int32_t frames);

}  // namespace hoa
