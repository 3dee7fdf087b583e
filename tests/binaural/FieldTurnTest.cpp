// The field turn's kernels: the turn matrices against the encodings of turned directions,
// and the glide's settled shortcut against stepping every frame.
#include <gtest/gtest.h>

#include <cmath>

#include "AmbisonicReference.h"
#include "FieldTurnGlide.h"
#include "HeadRotation.h"

namespace {

// The channels of a source turned as the head turn asks equal the turn matrices applied
// to the source's channels, for both orders and all three angles together.
TEST(FieldTurn, MatricesTurnEncodedSourcesLikeTheirDirections) {
    struct Case {
        double yaw, pitch, roll, azimuth, elevation;
    };
    const Case cases[] = {{30, 0, 0, 10, 0}, {-75, 20, 0, 100, 35}, {160, -40, 70, -30, -50}, {0, 0, -90, 45, 10}};
    for (const Case& c : cases) {
        const binaural::FieldTurn turn = binaural::fieldTurnFor(c.yaw, c.pitch, c.roll);
        const auto source = reference::bFormat(c.azimuth, c.elevation);
        // Where the turned field puts the source: its direction vector through the first-order matrix.
        double u[3];
        for (int i = 0; i < 3; ++i)
            u[i] = turn.first[i][0] * source[1] + turn.first[i][1] * source[2] + turn.first[i][2] * source[3];
        const double azimuth = std::atan2(u[1], u[0]) * 180.0 / reference::kPi;
        const double elevation = std::asin(std::max(-1.0, std::min(1.0, u[2]))) * 180.0 / reference::kPi;
        const auto expected = reference::bFormat(azimuth, elevation);
        for (int i = 0; i < 5; ++i) {
            double value = 0.0;
            for (int j = 0; j < 5; ++j) value += turn.second[i][j] * source[std::size_t(4 + j)];
            EXPECT_NEAR(value, expected[std::size_t(4 + i)], 1e-12) << "channel " << 4 + i;
        }
    }
    // A yaw alone moves a source at azimuth a to a − yaw.
    const binaural::FieldTurn yaw = binaural::fieldTurnFor(40, 0, 0);
    const auto source = reference::bFormat(70, 0), expected = reference::bFormat(30, 0);
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(yaw.first[i][0] * source[1] + yaw.first[i][1] * source[2] + yaw.first[i][2] * source[3],
                    expected[std::size_t(1 + i)], 1e-12);
}

// Two glides given the same targets, one taking the settled shortcut and one stepping every
// frame, turn the same input into the same bits, at both orders and across target changes.
TEST(FieldTurn, SettledShortcutGivesTheSteppedBits) {
    binaural::FieldTurnGlide shortcut, stepped;
    stepped.useSettledShortcut(false);
    constexpr int kFrames = 512;
    std::vector<std::vector<float>> in(9, std::vector<float>(kFrames));
    std::uint32_t seed = 3;
    for (auto& channel : in)
        for (float& s : channel) {
            seed = seed * 1664525u + 1013904223u;
            s = static_cast<float>(seed >> 8) / 8388608.0f - 1.0f;
        }
    const float* inputs[9];
    for (int c = 0; c < 9; ++c) inputs[c] = in[std::size_t(c)].data();
    std::vector<std::vector<float>> a(9, std::vector<float>(kFrames)), b = a;
    float* outA[9];
    float* outB[9];
    for (int c = 0; c < 9; ++c) outA[c] = a[std::size_t(c)].data(), outB[c] = b[std::size_t(c)].data();

    int settledBlocks = 0;
    const double yaws[] = {0, 0, 35, 35, -120, -120};
    for (double yaw : yaws) {
        const binaural::FieldTurn target = binaural::fieldTurnFor(yaw, yaw / 3, 10);
        shortcut.aim(target);
        stepped.aim(target);
        for (int block = 0; block < 60; ++block) {
            const bool secondOrder = block % 20 < 15;
            settledBlocks += shortcut.settled() ? 1 : 0;
            shortcut.turn(inputs, 0, kFrames, secondOrder, outA);
            stepped.turn(inputs, 0, kFrames, secondOrder, outB);
            ASSERT_EQ(a, b) << "yaw " << yaw << ", block " << block;
        }
    }
    EXPECT_GT(settledBlocks, 100);  // the shortcut was taken
}

}  // namespace
