// Plane waves from each speaker's direction through the loaded library, against the
// responses the rigs' tables are made for: frame k of a block carries the wave from speaker
// k, so output k of frame k is the speaker's own gain.
#include <cmath>

#include "RigFixture.h"
#include "RigSpeakerDirections.h"

using testhost::ProcessMode;

namespace {

// Radians per degree.
constexpr double kDegree = 3.14159265358979323846 / 180.0;

using rigspeakers::Direction;

// Second-order encoding of a unit plane wave: W, X, Y, Z, R, S, T, U, V.
std::vector<float> encode(Direction d) {
    // Directions come in degrees and are converted here.
    const double a = d.azimuthDeg * kDegree, e = d.elevationDeg * kDegree;
    // W is scaled by 1/√2; X, Y and Z are the unit direction. R = (3 sin²e − 1) / 2 is 1 at the
    // zenith and −0.5 on the horizon. For example, azimuth 0 and elevation 0 give W ≈ 0.707, X =
    // 1, R = −0.5, U = 1, and 0 in all the others.
    return {static_cast<float>(1.0 / std::sqrt(2.0)),
            static_cast<float>(std::cos(a) * std::cos(e)),
            static_cast<float>(std::sin(a) * std::cos(e)),
            static_cast<float>(std::sin(e)),
            static_cast<float>((3.0 * std::sin(e) * std::sin(e) - 1.0) / 2.0),
            static_cast<float>(std::cos(a) * std::sin(2.0 * e)),
            static_cast<float>(std::sin(a) * std::sin(2.0 * e)),
            static_cast<float>(std::cos(2.0 * a) * std::cos(e) * std::cos(e)),
            static_cast<float>(std::sin(2.0 * a) * std::cos(e) * std::cos(e))};
}

// index is the rig-type value passed to rig.set. periphonic decides whether the first-order
// expectation counts three axes or two.
struct Rig {
    const char* name;
    float index;
    std::vector<Direction> speakers;
    bool periphonic;
    double secondOrderSelf;  // the strict second-order gain on the wave's own speaker
};

std::vector<Rig> rigs() {
    using rigspeakers::forRig;
    return {
        {"Square", 1, forRig(1), false, 1.0},
        {"Pentagon", 2, forRig(2), false, 1.0},
        {"Hexagon", 3, forRig(3), false, 0.833},
        {"Octagon 1", 4, forRig(4), false, 0.625},
        {"Octagon 2", 5, forRig(5), false, 0.625},
        {"Cube", 8, forRig(8), true, 0.875},
        {"Dodecahedron 1", 9, forRig(9), true, 0.75},
        {"Dodecahedron 2", 10, forRig(10), true, 0.75},
    };
}

// The speaker diametrically opposite speaker k, or -1.
int opposite(const std::vector<Direction>& speakers, std::size_t k) {
    // Two unit directions are opposite when their dot product is below −0.999, which is more than
    // about 177.4° apart. A speaker never matches itself, since its dot product is 1. Odd
    // horizontal rigs such as the pentagon have no opposite, and the result is −1.
    const auto a = encode(speakers[k]);
    for (std::size_t j = 0; j < speakers.size(); ++j) {
        const auto b = encode(speakers[j]);
        if (a[1] * b[1] + a[2] * b[2] + a[3] * b[3] < -0.999) return static_cast<int>(j);
    }
    return -1;
}

class PlaneWaveTest : public LoadedRigTest {
protected:
    // responses[k][j]: output j for the wave from speaker k.
    std::vector<std::vector<float>> responses(const std::vector<Direction>& speakers) {
        // Nine input channels and one frame per speaker, so frame k carries the wave from speaker
        // k.
        std::vector<std::vector<float>> in(9);
        for (const auto& d : speakers) {
            const auto w = encode(d);
            for (int c = 0; c < 9; ++c) in[c].push_back(w[c]);
        }
        const auto n = static_cast<std::int32_t>(speakers.size());
        // One block exactly as long as the speaker count.
        auto out = rig.host.runBlock(ProcessMode::Replacing, in, n);
        std::vector<std::vector<float>> r(speakers.size());
        for (std::size_t k = 0; k < speakers.size(); ++k)
            for (std::size_t j = 0; j < 12; ++j) r[k].push_back(out.outputs[j][k]);
        return r;
    }
};

TEST_F(PlaneWaveTest, StrictSecondOrderPeaksOnTheWavesOwnSpeaker) {
    for (const auto& r : rigs()) {
        SCOPED_TRACE(r.name);
        // Arguments run rig, blend, volume, first order, as the chunk test shows. Here that is
        // full blend, unit volume and the second-order tables.
        rig.set(r.index, 1.0f, 1.0f, 0.0f);
        const auto out = responses(r.speakers);
        const int n = static_cast<int>(r.speakers.size());
        for (int k = 0; k < n; ++k) {
            EXPECT_NEAR(out[k][k], r.secondOrderSelf, 0.002) << "speaker " << k + 1;
            const int o = opposite(r.speakers, static_cast<std::size_t>(k));
            for (int j = 0; j < n; ++j) {
                if (j == k) continue;
                // Only the rigs whose own gain is exactly 1 (Square and Pentagon) leave every
                // other speaker at zero.
                if (r.secondOrderSelf == 1.0) {
                    EXPECT_NEAR(out[k][j], 0.0, 0.001) << k + 1 << " on " << j + 1;
                }
                // The dodecahedra (indices 9 and 10) put 0.25 on the opposite speaker.
                if (r.index >= 9 && j == o) {
                    EXPECT_NEAR(out[k][j], 0.25, 0.002) << k + 1 << " on " << j + 1;
                }
                EXPECT_LT(out[k][j], out[k][k]);
            }
            for (int j = n; j < 12; ++j) EXPECT_EQ(out[k][j], 0.0f);
        }
    }
}

TEST_F(PlaneWaveTest, HexagonAndCubeSpreadTheStatedRemainder) {
    // The remainders are 1 minus the own gains: 1 − 0.833 = 0.167 for the Hexagon and 1 − 0.875 =
    // 0.125 for the Cube. The sign is left free by fabs.
    const std::pair<float, double> cases[] = {{3.0f, 0.167}, {8.0f, 0.125}};
    for (const auto& [index, spread] : cases) {
        // rigs() entry 2 is the Hexagon and entry 5 the Cube.
        const Rig r = rigs()[index == 3.0f ? 2 : 5];
        rig.set(index, 1.0f, 1.0f, 0.0f);
        const auto out = responses(r.speakers);
        for (std::size_t k = 0; k < r.speakers.size(); ++k)
            for (std::size_t j = 0; j < r.speakers.size(); ++j)
                if (j != k) {
                    EXPECT_NEAR(std::fabs(out[k][j]), spread, 0.002) << r.name << " " << k + 1 << " on " << j + 1;
                }
    }
}

TEST_F(PlaneWaveTest, FirstOrderStrictAndControlledOpposites) {
    for (const auto& r : rigs()) {
        SCOPED_TRACE(r.name);
        const double n = static_cast<double>(r.speakers.size());
        const double axes = r.periphonic ? 3.0 : 2.0;
        // First order on, with blend 1 for the strict tables and blend 0 for the controlled ones.
        rig.set(r.index, 1.0f, 1.0f, 1.0f);
        const auto strict = responses(r.speakers);
        rig.set(r.index, 0.0f, 1.0f, 1.0f);
        const auto controlled = responses(r.speakers);
        for (std::size_t k = 0; k < r.speakers.size(); ++k) {
            // A first-order decode over a regular rig: (1 + axes) / N on the own speaker.
            EXPECT_NEAR(strict[k][k], (1.0 + axes) / n, 0.002) << "speaker " << k + 1;
            const int o = opposite(r.speakers, k);
            if (o < 0) continue;
            // For example, the Square (N = 4, two axes) gives 0.75 on the wave's own speaker and
            // −0.25 on the opposite one. The Cube (N = 8, three axes) gives 0.5 and −0.25.
            EXPECT_NEAR(strict[k][o], (1.0 - axes) / n, 0.002) << "speaker " << k + 1;
            EXPECT_LT(strict[k][o], 0.0f);
            // The controlled decode cancels the opposite speaker completely.
            EXPECT_NEAR(controlled[k][o], 0.0, 0.001) << "speaker " << k + 1;
        }
    }
}

TEST_F(PlaneWaveTest, SurroundSecondOrderFeedsEachSpeakerAloneWhateverTheBlend) {
    // The rig at index 6 is tested on its first five speakers only: each wave feeds its own
    // speaker at 1 and the others at 0, whatever the blend.
    const auto speakers = rigspeakers::forRig(6);
    for (float blend : {0.0f, 0.5f, 1.0f}) {
        rig.set(6.0f, blend, 1.0f, 0.0f);
        const auto out = responses(speakers);
        for (std::size_t k = 0; k < 5; ++k)
            for (std::size_t j = 0; j < 5; ++j)
                EXPECT_NEAR(out[k][j], j == k ? 1.0 : 0.0, 0.002) << blend << ": " << k + 1 << " on " << j + 1;
    }
    // With first order on, blend 0 and blend 1 must give different gains on speaker 1.
    rig.set(6.0f, 0.0f, 1.0f, 1.0f);
    const auto controlled = responses(speakers);
    rig.set(6.0f, 1.0f, 1.0f, 1.0f);
    EXPECT_NE(responses(speakers)[0][0], controlled[0][0]);  // its first-order tables differ
}

}  // namespace
