// How the higher-order plug-ins read their host values (0 to 1), shared by the plug-ins,
// their editors and tests: the order in seven whole steps, angles in degrees, gain in dB,
// two-way choices split at one half. Out-of-range and NaN values are brought back in range
// here, so nothing downstream sees them.
#pragma once

#include <cmath>

#include "SphericalHarmonics.h"

namespace hoa {

constexpr double kDegreeRad = 3.141592653589793 / 180.0;
constexpr int kOrderSteps = kMaxOrder - 1;  // host steps 0..6: orders 1..7

inline double clampedValue(float value) {
    if (!(value >= 0.0f)) return 0.0;  // NaN too
    return value > 1.0f ? 1.0 : static_cast<double>(value);
}

inline int orderOfValue(float value) { return 1 + static_cast<int>(std::nearbyint(clampedValue(value) * kOrderSteps)); }
constexpr float valueOfOrder(int order) { return static_cast<float>(order - 1) / static_cast<float>(kOrderSteps); }

// −180 to 180 degrees.
inline double turnDegrees(float value) { return 360.0 * clampedValue(value) - 180.0; }
// −90 to 90 degrees.
inline double tiltDegrees(float value) { return 180.0 * clampedValue(value) - 90.0; }
// 0 to 180 degrees.
inline double widthDegrees(float value) { return 180.0 * clampedValue(value); }
// −48 to +12 dB.
inline double gainDecibels(float value) { return 60.0 * clampedValue(value) - 48.0; }

inline bool secondChoice(float value) { return value >= 0.5f; }

}  // namespace hoa
