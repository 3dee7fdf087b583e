#include "Orientation.h"

#include <cmath>

#include "PortableMath.h"

namespace headtrack {

namespace {
constexpr double kRadToDeg = 57.295779513082320876798154814105;
}

bool wrapDegrees(double degrees, double& out) {
    if (!std::isfinite(degrees) || std::fabs(degrees) > kMaxAngleDegrees) return false;
    // fmod is exact, so the result is the same on every platform.
    double wrapped = std::fmod(degrees + 180.0, 360.0);
    if (wrapped < 0.0) wrapped += 360.0;
    wrapped -= 180.0;
    if (wrapped >= 180.0) wrapped -= 360.0;
    out = wrapped;
    return true;
}

bool quaternionToOrientation(double w, double x, double y, double z, Orientation& out) {
    if (!std::isfinite(w) || !std::isfinite(x) || !std::isfinite(y) || !std::isfinite(z)) return false;
    // Scale by the largest component first so huge components cannot overflow the norm.
    const double largest = std::fmax(std::fmax(std::fabs(w), std::fabs(x)), std::fmax(std::fabs(y), std::fabs(z)));
    if (largest == 0.0) return false;
    w /= largest;
    x /= largest;
    y /= largest;
    z /= largest;
    const double norm = std::sqrt(w * w + x * x + y * y + z * z);
    w /= norm;
    x /= norm;
    y /= norm;
    z /= norm;
    // Rotation matrix entries that fix the three angles (ZYX order).
    const double r00 = 1.0 - 2.0 * (y * y + z * z);
    const double r10 = 2.0 * (x * y + w * z);
    const double r20 = 2.0 * (x * z - w * y);
    const double r21 = 2.0 * (y * z + w * x);
    const double r22 = 1.0 - 2.0 * (x * x + y * y);
    // cos(pitch) from the column's other entries keeps its precision near ±90 degrees.
    const double cosPitch = std::sqrt(r00 * r00 + r10 * r10);
    Orientation result;
    const double pitchRad = portable::atan2(-r20, cosPitch);
    if (cosPitch < 1e-9) {
        // Gimbal lock: yaw and roll turn about the same axis; put the whole turn in yaw.
        const double r01 = 2.0 * (x * y - w * z);
        const double r11 = 1.0 - 2.0 * (x * x + z * z);
        result.yaw = portable::atan2(-r01, r11) * kRadToDeg;
        result.roll = 0.0;
    } else {
        result.yaw = portable::atan2(r10, r00) * kRadToDeg;
        result.roll = portable::atan2(r21, r22) * kRadToDeg;
    }
    result.pitch = pitchRad * kRadToDeg;
    if (!wrapDegrees(result.yaw, result.yaw) || !wrapDegrees(result.pitch, result.pitch) ||
        !wrapDegrees(result.roll, result.roll))
        return false;
    out = result;
    return true;
}

}  // namespace headtrack
