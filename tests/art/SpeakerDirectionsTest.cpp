// The loudspeaker directions the art generator draws, derived from the plug-ins' tables,
// against the directions the rigs and layouts are built for (output order included).
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "RigSpeakerDirections.h"
#include "SpeakerDirections.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

// Compares directions by the angle between them, not by their numbers, so an azimuth of −45
// matches 315 and any azimuth matches at a pole. Each direction becomes a unit vector with x at
// azimuth 0, y at azimuth 90 and z up; for example (0, 0) against (90, 0) gives a dot product of
// 0, hence 90 degrees.
double angleBetweenDeg(const art::Direction& a, const art::Direction& b) {
    auto unit = [](const art::Direction& d) {
        const double az = d.azimuthDeg * kPi / 180.0, el = d.elevationDeg * kPi / 180.0;
        return std::vector<double>{std::cos(az) * std::cos(el), std::sin(az) * std::cos(el), std::sin(el)};
    };
    const auto u = unit(a), v = unit(b);
    const double dot = u[0] * v[0] + u[1] * v[1] + u[2] * v[2];
    // Rounding can push the dot product of equal directions just past 1, where acos would return
    // NaN; the clamp keeps it at 0 degrees.
    return std::acos(std::fmin(1.0, std::fmax(-1.0, dot))) * 180.0 / kPi;
}

void expectDirections(const std::vector<art::Direction>& derived, const std::vector<art::Direction>& expected) {
    // A size mismatch ends the helper here, so the loop below never indexes past either list.
    ASSERT_EQ(derived.size(), expected.size());
    // Compares by position, so derived speakers in the wrong order fail even when the set of
    // directions is right; the message counts speakers from 1.
    for (std::size_t k = 0; k < expected.size(); ++k)
        EXPECT_LT(angleBetweenDeg(derived[k], expected[k]), 0.05)
            << "speaker " << k + 1 << ": derived (" << derived[k].azimuthDeg << ", " << derived[k].elevationDeg
            << "), expected (" << expected[k].azimuthDeg << ", " << expected[k].elevationDeg << ")";
}

std::vector<art::Direction> horizontal(std::vector<double> azimuthsDeg) {
    std::vector<art::Direction> out;
    for (double a : azimuthsDeg) out.push_back({a, 0.0});
    return out;
}

// The rigs' own list, in the art's type.
std::vector<art::Direction> rigDirections(int rig) {
    std::vector<art::Direction> out;
    for (const auto& d : rigspeakers::forRig(rig)) out.push_back({d.azimuthDeg, d.elevationDeg});
    return out;
}

TEST(SpeakerDirections, RigSpeakersPointWhereTheRigsAreBuiltFor) {
    // Rigs 0 to 10 inclusive.
    for (int rig = 0; rig <= 10; ++rig) {
        SCOPED_TRACE("rig " + std::to_string(rig));
        expectDirections(art::rigSpeakerDirections(rig), rigDirections(rig));
    }
}

TEST(SpeakerDirections, DecoderOutputsPointAlongTheirWeights) {
    struct Case {
        int layout;
        std::vector<art::Direction> expected;
    };
    // octagonBetween runs 22.5, 67.5, … 337.5; octagonOn runs 0, 45, … 315.
    std::vector<art::Direction> octagonBetween, octagonOn;
    for (int k = 0; k < 8; ++k) {
        octagonBetween.push_back({22.5 + 45.0 * k, 0.0});
        octagonOn.push_back({45.0 * k, 0.0});
    }
    // Layouts 2 and 7 have no exact expected list and are checked on their own below.
    const std::vector<Case> cases = {
        {0, rigDirections(8)},  // the decoder's cube stands as the rig decoder's
        {1, horizontal({45, -45, -135, 135})},
        {3, horizontal({30, 90, 150, 210, 270, 330})},
        {4, octagonBetween},
        {5, octagonOn},
        {6, horizontal({90, -90})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("layout " + std::to_string(c.layout));
        std::vector<art::Direction> derived;
        for (const auto& d : art::decoderOutputDirections(c.layout)) {
            // An output without a direction ends the whole test here, not just this case.
            ASSERT_TRUE(d.has_value());
            derived.push_back(*d);
        }
        expectDirections(derived, c.expected);
    }
    // The rectangle keeps the square's corners, narrower across (|Y| weight below |X|).
    const auto rectangle = art::decoderOutputDirections(2);
    ASSERT_EQ(rectangle.size(), 4u);
    // Lying between 0 and 45 degrees means the first output sits nearer the front than the
    // square's 45.
    EXPECT_LT(std::fabs(rectangle[0]->azimuthDeg), 45.0);
    EXPECT_GT(rectangle[0]->azimuthDeg, 0.0);
    // Mono: two outputs with W alone, no direction.
    const auto mono = art::decoderOutputDirections(7);
    ASSERT_EQ(mono.size(), 2u);
    EXPECT_FALSE(mono[0].has_value());
    EXPECT_FALSE(mono[1].has_value());
}

}  // namespace
