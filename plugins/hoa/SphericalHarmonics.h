// Real spherical harmonics as AmbiX uses them: ACN channel order (channel l² + l + m for
// degree l and index m), no Condon-Shortley phase, SN3D weights (N3D: SN3D × √(2l + 1)).
// Y(l, m) = N(l, |m|) P(l, |m|)(sin el) × cos(m az) for m ≥ 0, × sin(|m| az) for m < 0,
// with N(l, m) = √((2 − δ(m, 0)) (l − m)! / (l + m)!).
//
// Evaluated from the unit direction (x front, y left, z up) without angles: cos^m(el) e^{i m az}
// is (x + i y)^m, and the Legendre part with cos^m(el) taken out follows the usual three-term
// recurrence in z, already normalised, so no factorial is ever formed and the poles need no
// special case. Only additions, multiplications and constants worked out with IEEE square
// roots when the library loads: the same bits on every platform.
#pragma once

namespace hoa {

constexpr int kMaxOrder = 7;
constexpr int kMaxChannels = (kMaxOrder + 1) * (kMaxOrder + 1);  // 64

enum class Normalisation { Sn3d, N3d };

constexpr int acn(int degree, int index) { return degree * degree + degree + index; }
constexpr int channelsOfOrder(int order) { return (order + 1) * (order + 1); }

// Y of every channel up to `order` (0..7) for the direction (x, y, z), which should have
// length 1 (the result is a homogeneous polynomial of degree l in x, y, z per channel).
// Channels from channelsOfOrder(order) to 63 are set to 0.
void evaluate(double x, double y, double z, int order, Normalisation normalisation, double (&out)[kMaxChannels]);

}  // namespace hoa
