// The built-in layouts beside the suite's own decoders: the decoder's layouts and the rig
// decoder's rigs point their loudspeakers where those decoders' first-order weights point,
// and the designed decoders localise (rE direction) as those decoders do, within the bounds
// of the table below. The regular rings, the cube at first order and the dodecahedra agree
// to a tenth of a degree; the rectangle, and the square, pentagon and cube at second order
// (more loudspeakers' worth of order than they have) differ more: there the suite's
// decoders and the design's panning between loudspeakers pull sources differently.
// The rig decoder's surround rig is left out: its tables are an irregular decoder whose
// weights do not point at its loudspeakers (its preset takes 5.0's standard angles).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "AllradDesign.h"
#include "DecoderLayouts.h"
#include "LayoutPresets.h"
#include "RigTables.h"

namespace {

constexpr double kPi = 3.141592653589793;

const layout::Preset& presetNamed(const std::string& name) {
    for (int i = 0; i < layout::presetCount(); ++i)
        if (layout::preset(i).layout.name == name) return layout::preset(i);
    ADD_FAILURE() << "no preset " << name;
    return layout::preset(0);
}

double angleDegrees(const double (&a)[3], const double (&b)[3]) {
    const double la = std::sqrt(a[0] * a[0] + a[1] * a[1] + a[2] * a[2]);
    const double lb = std::sqrt(b[0] * b[0] + b[1] * b[1] + b[2] * b[2]);
    const double c = (a[0] * b[0] + a[1] * b[1] + a[2] * b[2]) / (la * lb);
    return std::acos(std::max(-1.0, std::min(1.0, c))) * 180.0 / kPi;
}

// The suite's decoders as gains per loudspeaker for a plane wave from v, in the suite's
// B-format (W at −3 dB; second order in the Furse-Malham weights).
struct SuiteDecoder {
    const char* preset;
    bool rig;            // the rig decoder's table, else the decoder's layout
    int index;           // decoder::Layout, or the rig value
    int order;           // the order compared (the rig decoder's second-order table at 2)
    bool periphonic;     // compared over the sphere, else over the horizon
    double directionTolerance;  // degrees between the preset and the weights' directions
    double rEBound;             // degrees between the two decoders' rE directions
};

const SuiteDecoder kDecoders[] = {
    {"Decoder cube", false, 0, 1, true, 1e-6, 0.1},
    {"Decoder square", false, 1, 1, false, 1e-6, 0.1},
    {"Decoder rectangle", false, 2, 1, false, 1e-6, 17.0},
    {"Decoder hexagon", false, 3, 1, false, 0.001, 0.1},
    {"Decoder octagon between", false, 4, 1, false, 0.01, 0.1},
    {"Decoder octagon on", false, 5, 1, false, 0.01, 0.1},
    {"Decoder stereo", false, 6, 1, false, 1e-6, 0.1},
    {"Rig square", true, 1, 2, false, 0.1, 16.0},
    {"Rig pentagon", true, 2, 2, false, 0.1, 15.0},
    {"Rig hexagon", true, 3, 2, false, 0.1, 0.1},
    {"Rig octagon 1", true, 4, 2, false, 0.1, 0.1},
    {"Rig octagon 2", true, 5, 2, false, 0.1, 0.1},
    {"Rig cube", true, 8, 2, true, 0.1, 20.0},
    {"Rig dodecahedron 1", true, 9, 2, true, 0.1, 0.2},
    {"Rig dodecahedron 2", true, 10, 2, true, 0.1, 0.2},
};

// Suite B-format of a plane wave: W X Y Z R S T U V.
void bFormat(const double (&v)[3], double (&b)[9]) {
    const double x = v[0], y = v[1], z = v[2];
    b[0] = std::sqrt(0.5);
    b[1] = x;
    b[2] = y;
    b[3] = z;
    b[4] = 0.5 * (3.0 * z * z - 1.0);
    b[5] = 2.0 * z * x;
    b[6] = 2.0 * z * y;
    b[7] = x * x - y * y;
    b[8] = 2.0 * x * y;
}

std::vector<double> suiteGains(const SuiteDecoder& d, const double (&v)[3]) {
    double b[9];
    bFormat(v, b);
    std::vector<double> g;
    if (!d.rig) {
        const decoder::LayoutGains& l = decoder::gainsFor(static_cast<decoder::Layout>(d.index));
        for (int k = 0; k < l.outputCount; ++k) {
            const decoder::OutputWeights& w = l.weights[k];
            g.push_back(l.makeUpGain * (w.a * b[0] + w.b * b[1] + w.c * b[2] + w.d * b[3]));
        }
        return g;
    }
    const rig::RigTable* t = rig::rigTableFor(static_cast<float>(d.index), d.order == 1);
    for (int k = 0; k < t->speakerCount; ++k) {
        double s = 0.0;
        for (int c = 0; c < t->channelCount; ++c) s += t->strictAt(k, c) * b[t->channels[c]];
        g.push_back(s);
    }
    return g;
}

// The direction of loudspeaker k's first-order weights (X, Y, Z).
void weightDirection(const SuiteDecoder& d, int k, double (&u)[3]) {
    const double ex[3] = {1, 0, 0}, ey[3] = {0, 1, 0}, ez[3] = {0, 0, 1};
    SuiteDecoder first = d;
    first.order = 1;
    const double w = suiteGains(first, {0, 0, 0})[k];  // W's part alone
    u[0] = suiteGains(first, ex)[k] - w;
    u[1] = suiteGains(first, ey)[k] - w;
    u[2] = suiteGains(first, ez)[k] - w;
}

TEST(LayoutPresets, LoudspeakersPointWhereTheSuiteDecodersWeightsPoint) {
    for (const SuiteDecoder& d : kDecoders) {
        const layout::Layout& l = presetNamed(d.preset).layout;
        int k = 0;
        for (const layout::Loudspeaker& s : l.loudspeakers) {
            if (s.imaginary) continue;
            ASSERT_EQ(s.channel, k + 1) << d.preset;
            double u[3], p[3];
            weightDirection(d, k, u);
            layout::unitVector(s.azimuth, s.elevation, p);
            EXPECT_LT(angleDegrees(u, p), d.directionTolerance) << d.preset << " loudspeaker " << k + 1;
            ++k;
        }
        EXPECT_EQ(static_cast<int>(suiteGains(d, {1, 0, 0}).size()), k) << d.preset;
    }
}

TEST(LayoutPresets, DesignedDecodersLocaliseAsTheSuiteDecodersDo) {
    for (const SuiteDecoder& d : kDecoders) {
        const layout::Preset& p = presetNamed(d.preset);
        layout::DecoderMatrix matrix;
        ASSERT_EQ(layout::design(p.layout, {d.order, layout::Weighting::MaxRe, layout::ImaginarySignal::Share}, matrix,
                                 p.minimumReal)
                      .error,
                  "");
        double worst = 0.0;
        for (int e = d.periphonic ? -80 : 0; e <= (d.periphonic ? 80 : 0); e += 10)
            for (int a = -180; a < 180; a += 2) {
                double v[3];
                layout::unitVector(a, e, v);
                const layout::FieldMeasure ours = layout::measure(p.layout, matrix, v);
                const std::vector<double> g = suiteGains(d, v);
                double theirs[3] = {0, 0, 0};
                int k = 0;
                for (const layout::Loudspeaker& s : p.layout.loudspeakers) {
                    if (s.imaginary) continue;
                    double u[3];
                    layout::unitVector(s.azimuth, s.elevation, u);
                    for (int i = 0; i < 3; ++i) theirs[i] += g[k] * g[k] * u[i];
                    ++k;
                }
                // Where either decoder's energy has no direction (the stereo layouts ahead
                // and behind) there is none to compare.
                double theirsLength = 0.0, oursLength = 0.0, total = 0.0;
                for (double x : g) total += x * x;
                for (int i = 0; i < 3; ++i) {
                    theirsLength += theirs[i] * theirs[i] / (total * total);
                    oursLength += ours.rE[i] * ours.rE[i];
                }
                if (theirsLength < 0.01 || oursLength < 0.01) continue;
                worst = std::max(worst, angleDegrees(ours.rE, theirs));
            }
        std::printf("%-24s order %d: rE directions differ by at most %.2f degrees\n", d.preset, d.order, worst);
        EXPECT_LT(worst, d.rEBound) << d.preset;
    }
}

// The largest angle between a source's direction and the rE direction the design gives it,
// over the directions the layout covers (every azimuth, from its lowest to its highest real
// loudspeaker's elevation), at orders 1, 3 and 5, max-rE, imaginary loudspeakers' signals
// shared, in degrees. The two-channel layouts are
// left out: they cannot place a source ahead or behind.
const struct {
    const char* preset;
    double bound[3];
} kDirectionBounds[] = {
    {"Decoder cube", {1, 15, 18}},
    {"Decoder square", {1, 10, 12}},
    {"Decoder rectangle", {5, 15, 16}},
    {"Decoder hexagon", {1, 3, 6}},
    {"Decoder octagon between", {1, 1, 4}},
    {"Decoder octagon on", {1, 1, 4}},
    {"Rig square", {1, 10, 12}},
    {"Rig pentagon", {1, 6, 8}},
    {"Rig hexagon", {1, 3, 6}},
    {"Rig octagon 1", {1, 1, 4}},
    {"Rig octagon 2", {1, 1, 4}},
    {"Rig surround", {27, 25, 22}},
    {"Rig cube", {1, 15, 18}},
    {"Rig dodecahedron 1", {1, 5, 10}},
    {"Rig dodecahedron 2", {1, 5, 10}},
    {"BS.2051 0+5+0", {27, 25, 22}},
    {"BS.2051 2+5+0", {38, 32, 32}},
    {"BS.2051 4+5+0", {23, 25, 26}},
    {"BS.2051 4+5+1", {30, 31, 28}},
    {"BS.2051 3+7+0", {17, 20, 23}},
    {"BS.2051 4+9+0", {16, 12, 15}},
    {"BS.2051 9+10+3", {21, 27, 27}},
    {"BS.2051 0+7+0", {8, 11, 13}},
    {"BS.2051 4+7+0", {14, 12, 14}},
    {"Dome 24", {12, 7, 5}},
    {"Ring 8", {1, 1, 4}},
    {"Hemisphere 16+8", {15, 7, 8}},
};

TEST(LayoutPresets, REDirectionErrorStaysWithinItsBound) {
    for (const auto& c : kDirectionBounds) {
        const layout::Preset& p = presetNamed(c.preset);
        double lowest = 90.0, highest = -90.0;
        for (const layout::Loudspeaker& s : p.layout.loudspeakers)
            if (!s.imaginary) {
                lowest = std::min(lowest, s.elevation);
                highest = std::max(highest, s.elevation);
            }
        const int rows = std::max(1, static_cast<int>(std::ceil((highest - lowest) / 5.0)));
        std::printf("%-24s", c.preset);
        for (int o = 0; o < 3; ++o) {
            const int order = 2 * o + 1;
            layout::DecoderMatrix matrix;
            ASSERT_EQ(layout::design(p.layout, {order, layout::Weighting::MaxRe, layout::ImaginarySignal::Share}, matrix,
                                     p.minimumReal)
                          .error,
                      "")
                << c.preset;
            double worst = 0.0;
            for (int row = 0; row <= (highest > lowest ? rows : 0); ++row)
                for (int a = -180; a < 180; a += 2) {
                    double v[3];
                    layout::unitVector(a, lowest + (highest - lowest) * row / rows, v);
                    worst = std::max(worst, angleDegrees(layout::measure(p.layout, matrix, v).rE, v));
                }
            std::printf("  order %d: %5.1f", order, worst);
            EXPECT_LT(worst, c.bound[o]) << c.preset << ", order " << order;
        }
        std::printf("\n");
    }
}

}  // namespace
