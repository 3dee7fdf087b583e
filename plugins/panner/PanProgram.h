// The panner's stored parameter values, in program-record order: the slots of the
// parameter table (PanParameters.h), and the copy of the live values each block works from.
// Values are normalised (0..1 as the host sees them).
#pragma once

#include <cstddef>
#include <cstdint>

// The eight values of one source, in program-record order.
struct PanSourceValues {
    float az = 0.0f;
    float el = 0.0f;
    float zero = 0.0f;
    float first = 0.0f;
    float vol = 0.0f;
    float dist = 0.0f;
    float dfact = 0.0f;
    float centre = 0.0f;
};

// Every stored value of the panner. The effect variant leaves the last three unused.
struct PanValues {
    PanSourceValues left;
    PanSourceValues right;
    float lrPan = 0.0f;
    float fbPan = 0.0f;
    float mirrorType = 0.0f;
};

constexpr std::int32_t kPanSlotCount = sizeof(PanValues) / sizeof(float);

// Program names: sized for the master variant; the effect variant uses the first 24 bytes.
constexpr std::size_t kPanMasterNameSize = 28;  // NUL included
constexpr std::size_t kPanEffectNameSize = 24;
