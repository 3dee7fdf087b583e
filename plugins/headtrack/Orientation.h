// A head tracker's orientation as yaw, pitch and roll in degrees, each in [-180, 180), and
// the conversions the OSC and MIDI decoders share. The angles follow the rotator's axes
// (yaw about z, pitch about y, roll about x, right-handed): a quaternion q maps to the
// angles whose matrix Rz(yaw) Ry(pitch) Rx(roll) equals q's rotation matrix.
#pragma once

namespace headtrack {

struct Orientation {
    double yaw = 0.0;
    double pitch = 0.0;
    double roll = 0.0;
};

// Angles whose magnitude exceeds this are taken as garbage rather than wrapped.
constexpr double kMaxAngleDegrees = 36000.0;

// Wraps a finite angle of at most kMaxAngleDegrees into [-180, 180); false (and `out`
// untouched) for NaN, infinities and larger magnitudes.
bool wrapDegrees(double degrees, double& out);

// Normalises (w, x, y, z) and converts it; false for a zero, NaN or infinite quaternion.
bool quaternionToOrientation(double w, double x, double y, double z, Orientation& out);

}  // namespace headtrack
