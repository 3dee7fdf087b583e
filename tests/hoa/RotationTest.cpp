// Rotation blocks of real spherical harmonics: rotating an encoded direction equals
// encoding the rotated direction, each degree's energy stays, the angles compose as their
// sequence says, and a full turn is the identity.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "HoaReference.h"
#include "ShRotation.h"

namespace {

using hoareference::kDegree;
using hoareference::kPi;

struct Turn {
    double yawDeg, pitchDeg, rollDeg;
    hoa::Sequence sequence;
};

const Turn kTurns[] = {
    {90, 0, 0, hoa::Sequence::YawPitchRoll},     {0, 90, 0, hoa::Sequence::YawPitchRoll},
    {0, 0, 90, hoa::Sequence::YawPitchRoll},     {30, -45, 60, hoa::Sequence::YawPitchRoll},
    {30, -45, 60, hoa::Sequence::RollPitchYaw},  {-170, 89, -3, hoa::Sequence::RollPitchYaw},
    {180, 180, 180, hoa::Sequence::YawPitchRoll}, {12.5, 33.3, -151, hoa::Sequence::RollPitchYaw},
};

void matrixOf(const Turn& t, hoa::Matrix3& m) {
    hoa::rotationMatrix(t.yawDeg * kDegree, t.pitchDeg * kDegree, t.rollDeg * kDegree, t.sequence, m);
}

std::vector<double> blocksOf(const hoa::Matrix3& m) {
    std::vector<double> blocks(hoa::kRotationValues, 0.0);
    hoa::shRotationBlocks(m, hoa::kMaxOrder, blocks.data());
    return blocks;
}

// y = blocks × x, degree by degree.
std::vector<double> applied(const std::vector<double>& blocks, const double* x) {
    std::vector<double> y(hoa::kMaxChannels, 0.0);
    for (int l = 0; l <= hoa::kMaxOrder; ++l) {
        const int w = 2 * l + 1;
        for (int i = 0; i < w; ++i)
            for (int j = 0; j < w; ++j) y[std::size_t(l * l + i)] += blocks[std::size_t(hoa::blockOffset(l) + i * w + j)] * x[l * l + j];
    }
    return y;
}

TEST(Rotation, RotatingAnEncodedDirectionEncodesTheRotatedDirection) {
    for (const Turn& t : kTurns) {
        hoa::Matrix3 m;
        matrixOf(t, m);
        const auto blocks = blocksOf(m);
        for (const auto& d : hoareference::directions()) {
            SCOPED_TRACE(testing::Message() << t.yawDeg << "," << t.pitchDeg << "," << t.rollDeg << " at "
                                            << d.azimuthDeg << "/" << d.elevationDeg);
            double v[3], encoded[hoa::kMaxChannels], expected[hoa::kMaxChannels];
            hoareference::unitVector(d, v);
            hoa::evaluate(v[0], v[1], v[2], hoa::kMaxOrder, hoa::Normalisation::N3d, encoded);
            double turned[3];
            for (int i = 0; i < 3; ++i) turned[i] = m[i][0] * v[0] + m[i][1] * v[1] + m[i][2] * v[2];
            hoa::evaluate(turned[0], turned[1], turned[2], hoa::kMaxOrder, hoa::Normalisation::N3d, expected);
            const auto rotated = applied(blocks, encoded);
            for (int c = 0; c < hoa::kMaxChannels; ++c) ASSERT_NEAR(rotated[std::size_t(c)], expected[c], 1e-9) << c;
        }
    }
}

// Orthogonal blocks keep each degree's energy for any field, not only a plane wave.
TEST(Rotation, EveryBlockIsOrthogonal) {
    for (const Turn& t : kTurns) {
        hoa::Matrix3 m;
        matrixOf(t, m);
        const auto b = blocksOf(m);
        for (int l = 0; l <= hoa::kMaxOrder; ++l) {
            const int w = 2 * l + 1;
            const double* block = b.data() + hoa::blockOffset(l);
            for (int i = 0; i < w; ++i)
                for (int k = 0; k < w; ++k) {
                    double dot = 0.0;
                    for (int j = 0; j < w; ++j) dot += block[i * w + j] * block[k * w + j];
                    ASSERT_NEAR(dot, i == k ? 1.0 : 0.0, 1e-12) << "degree " << l;
                }
        }
    }
}

TEST(Rotation, AxesTurnAsDocumented) {
    struct Case {
        Turn turn;
        double from[3], to[3];
    };
    const Case cases[] = {
        {{90, 0, 0, hoa::Sequence::YawPitchRoll}, {1, 0, 0}, {0, 1, 0}},   // yaw: front to left
        {{0, 90, 0, hoa::Sequence::YawPitchRoll}, {1, 0, 0}, {0, 0, -1}},  // pitch: front down
        {{0, 0, 90, hoa::Sequence::YawPitchRoll}, {0, 1, 0}, {0, 0, 1}},   // roll: left up
        // Yaw first, then pitch: front goes left and stays on the pitch axis.
        {{90, 90, 0, hoa::Sequence::YawPitchRoll}, {1, 0, 0}, {0, 1, 0}},
        // Pitch first, then yaw: front goes down and stays there.
        {{90, 90, 0, hoa::Sequence::RollPitchYaw}, {1, 0, 0}, {0, 0, -1}},
    };
    for (const Case& c : cases) {
        hoa::Matrix3 m;
        matrixOf(c.turn, m);
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(m[i][0] * c.from[0] + m[i][1] * c.from[1] + m[i][2] * c.from[2], c.to[i], 1e-15)
                << c.turn.yawDeg << "," << c.turn.pitchDeg << "," << c.turn.rollDeg << " axis " << i;
    }
}

// Yaw-pitch-roll is roll after pitch after yaw; roll-pitch-yaw the reverse; and the blocks
// compose as the matrices do.
TEST(Rotation, SequencesComposeTheSingleAxisTurns) {
    const double yaw = 37 * kDegree, pitch = -58 * kDegree, roll = 121 * kDegree;
    hoa::Matrix3 mz, my, mx;
    hoa::rotationMatrix(yaw, 0, 0, hoa::Sequence::YawPitchRoll, mz);
    hoa::rotationMatrix(0, pitch, 0, hoa::Sequence::YawPitchRoll, my);
    hoa::rotationMatrix(0, 0, roll, hoa::Sequence::YawPitchRoll, mx);
    const auto bz = blocksOf(mz), by = blocksOf(my), bx = blocksOf(mx);
    for (const auto sequence : {hoa::Sequence::YawPitchRoll, hoa::Sequence::RollPitchYaw}) {
        hoa::Matrix3 m;
        hoa::rotationMatrix(yaw, pitch, roll, sequence, m);
        const auto b = blocksOf(m);
        const bool yawFirst = sequence == hoa::Sequence::YawPitchRoll;
        for (int c = 0; c < hoa::kMaxChannels; ++c) {
            double unit[hoa::kMaxChannels] = {};
            unit[c] = 1.0;
            const auto first = applied(yawFirst ? bz : bx, unit);
            const auto second = applied(by, first.data());
            const auto third = applied(yawFirst ? bx : bz, second.data());
            const auto whole = applied(b, unit);
            for (int k = 0; k < hoa::kMaxChannels; ++k) ASSERT_NEAR(whole[std::size_t(k)], third[std::size_t(k)], 1e-12) << c << "," << k;
        }
    }
}

TEST(Rotation, FullTurnsAreTheIdentity) {
    for (const Turn t : {Turn{360, 0, 0, hoa::Sequence::YawPitchRoll}, Turn{0, 360, 0, hoa::Sequence::YawPitchRoll},
                         Turn{0, 0, -360, hoa::Sequence::RollPitchYaw}, Turn{360, -360, 360, hoa::Sequence::RollPitchYaw}}) {
        hoa::Matrix3 m;
        matrixOf(t, m);
        const auto b = blocksOf(m);
        for (int l = 0; l <= hoa::kMaxOrder; ++l) {
            const int w = 2 * l + 1;
            for (int i = 0; i < w; ++i)
                for (int j = 0; j < w; ++j)
                    ASSERT_NEAR(b[std::size_t(hoa::blockOffset(l) + i * w + j)], i == j ? 1.0 : 0.0, 1e-12) << l;
        }
    }
}

}  // namespace
