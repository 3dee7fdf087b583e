// All-round decoding of AmbiX (ACN, SN3D) to a loudspeaker layout: the input is decoded
// by mode matching to a dense virtual t-design (240 points), and each virtual loudspeaker
// is panned to the layout by VBAP over the triangulated convex hull of the loudspeakers.
// Where the layout leaves the poles open (no loudspeaker more than 10 degrees below, or
// above, the horizon) an imaginary loudspeaker is added there; imaginary loudspeakers'
// signals are dropped or shared equally (in power) among their real neighbours in the hull.
// The matrix is normalised so that its mean energy over the sphere is 1 whatever the
// layout and order, then each loudspeaker's gain is applied.
//
// Runs off the audio thread (it allocates). Uses only +, -, *, / and square roots, and
// portable::sineCosine for the loudspeakers' directions, so every platform designs the
// same bits.
#pragma once

#include <string>

#include "LoudspeakerLayout.h"

namespace layout {

constexpr int kMaxOrder = 5;
constexpr int kMaxInputs = (kMaxOrder + 1) * (kMaxOrder + 1);  // 36
constexpr double kPoleGapDegrees = 10.0;

enum class Weighting { MaxRe, Basic };
enum class ImaginarySignal { Drop, Share };

struct DesignSettings {
    int order = 5;  // 1 to kMaxOrder
    Weighting weighting = Weighting::MaxRe;
    ImaginarySignal imaginary = ImaginarySignal::Drop;
};

// Row c is output channel c + 1, column the ACN input channel; inputs above the order and
// channels no loudspeaker feeds are 0.
struct DecoderMatrix {
    int order = 0;
    double gain[kMaxChannels][kMaxInputs] = {};
};

struct DesignReport {
    std::string error;        // empty when the matrix was designed
    int addedImaginary = 0;   // loudspeakers added at the poles
    int triangles = 0;        // faces of the hull
};

// Designs `out` for a layout that passes validate() (with at least `minimumReal` real
// loudspeakers: the presets of two-channel layouts ask for fewer). On error `out` is left
// as it was.
DesignReport design(const Layout& layout, const DesignSettings& settings, DecoderMatrix& out,
                    int minimumReal = kMinRealLoudspeakers);

// The per-degree weights for an order (degree 0 to order): 1 for basic; for max-rE the
// Legendre polynomials at the largest root of P(order + 1), which is also the rE length
// max-rE reaches on an ideal layout.
void orderWeights(int order, Weighting weighting, double (&weights)[kMaxOrder + 1]);
double maxReLength(int order);

// The unit vector of a direction in degrees (x front, y left, z up).
void unitVector(double azimuthDegrees, double elevationDegrees, double (&v)[3]);

// Energy and energy vector (rE) of the decoded plane wave from unit direction `v` with
// amplitude 1, over the layout's real loudspeakers.
struct FieldMeasure {
    double energy;
    double rE[3];
};
// The feed of output channel `channel` (1 to 64) for that plane wave.
double feed(const DecoderMatrix& matrix, int channel, const double (&v)[3]);
FieldMeasure measure(const Layout& layout, const DecoderMatrix& matrix, const double (&v)[3]);

// The virtual design (240 unit vectors).
constexpr int kVirtualPoints = 240;
extern const double kVirtualDesign[kVirtualPoints][3];

}  // namespace layout
