// Rotations of a real spherical-harmonic field (AmbiX conventions, SphericalHarmonics.h).
// A rotation M of directions turns the channels of degree l by a (2l + 1)² block that
// mixes only that degree (the same block at SN3D and N3D: the weights differ per degree
// only), so rotated encode(d) = encode(M d). Blocks are built by Ivanic and Ruedenberg's
// recursion from degree l − 1 and the 3 × 3 matrix, with additions and multiplications
// only (its constant weights worked out when the library loads).
#pragma once

#include "SphericalHarmonics.h"

namespace hoa {

// Degree l's block starts at blockOffset(l) in a flat array, row-major (row = output channel
// l² + r, column = input channel l² + c); 680 values up to degree 7.
constexpr int blockOffset(int degree) { return degree * (4 * degree * degree - 1) / 3; }
constexpr int blockSize(int degree) { return (2 * degree + 1) * (2 * degree + 1); }
constexpr int kRotationValues = blockOffset(kMaxOrder + 1);

using Matrix3 = double[3][3];  // rows and columns x, y, z; acts on column vectors

// The order in which yaw (about z), pitch (about y) and roll (about x) turn the field.
enum class Sequence { YawPitchRoll, RollPitchYaw };

// The matrix that turns directions by the three angles, each right-handed about its axis
// (positive yaw turns front towards left, positive pitch front downwards, positive roll
// left upwards): YawPitchRoll applies yaw first, Rx(roll) Ry(pitch) Rz(yaw); RollPitchYaw
// applies roll first, Rz(yaw) Ry(pitch) Rx(roll). Sines and cosines come from
// portable::sineCosine.
void rotationMatrix(double yawRad, double pitchRad, double rollRad, Sequence sequence, Matrix3& out);

// The blocks of degrees 0 to `order` for rotation `m` into `blocks` (blockOffset(order + 1)
// values; those beyond are not touched).
void shRotationBlocks(const Matrix3& m, int order, double* blocks);

}  // namespace hoa
