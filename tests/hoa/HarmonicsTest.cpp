// Real spherical harmonics against the explicit Legendre sum and AmbiX's own formulas.
#include <gtest/gtest.h>

#include <cmath>

#include "HoaReference.h"
#include "SphericalHarmonics.h"

namespace {

using hoareference::kDegree;

void evaluateAt(const hoareference::Direction& d, int order, hoa::Normalisation n, double (&out)[hoa::kMaxChannels]) {
    double v[3];
    hoareference::unitVector(d, v);
    hoa::evaluate(v[0], v[1], v[2], order, n, out);
}

TEST(Harmonics, MatchTheClosedFormAtEveryOrderAndDirection) {
    for (const auto n : {hoa::Normalisation::Sn3d, hoa::Normalisation::N3d})
        for (const auto& d : hoareference::directions()) {
            SCOPED_TRACE(testing::Message() << d.azimuthDeg << "/" << d.elevationDeg << " n3d " << (n == hoa::Normalisation::N3d));
            const auto expected =
                hoareference::harmonics(d.azimuthDeg * kDegree, d.elevationDeg * kDegree, n == hoa::Normalisation::N3d);
            for (int order = 0; order <= hoa::kMaxOrder; ++order) {
                double out[hoa::kMaxChannels];
                evaluateAt(d, order, n, out);
                for (int c = 0; c < hoa::kMaxChannels; ++c)
                    ASSERT_NEAR(out[c], c < hoa::channelsOfOrder(order) ? expected[std::size_t(c)] : 0.0, 1e-6)
                        << "order " << order << " channel " << c;
            }
        }
}

// AmbiX's first and second degrees as written in its definition (x front, y left, z up).
TEST(Harmonics, FollowAmbixSignsAndWeights) {
    const double r3 = std::sqrt(3.0);
    for (const auto& d : hoareference::directions()) {
        double v[3], out[hoa::kMaxChannels];
        hoareference::unitVector(d, v);
        hoa::evaluate(v[0], v[1], v[2], 2, hoa::Normalisation::Sn3d, out);
        const double x = v[0], y = v[1], z = v[2];
        const double expected[9] = {1.0,         y,          z,      x, r3 * x * y, r3 * y * z, 0.5 * (3 * z * z - 1),
                                    r3 * x * z, 0.5 * r3 * (x * x - y * y)};
        for (int c = 0; c < 9; ++c) EXPECT_NEAR(out[c], expected[c], 1e-12) << c;
    }
}

// The addition theorem: each degree's SN3D harmonics square to 1 in every direction (N3D: 2l + 1).
TEST(Harmonics, EachDegreeCarriesUnitEnergyInEveryDirection) {
    for (int i = 0; i < 200; ++i) {
        const hoareference::Direction d{-180.0 + 360.0 * ((i * 37) % 200) / 200.0, -90.0 + 180.0 * i / 199.0};
        for (const auto n : {hoa::Normalisation::Sn3d, hoa::Normalisation::N3d}) {
            double out[hoa::kMaxChannels];
            evaluateAt(d, hoa::kMaxOrder, n, out);
            for (int l = 0; l <= hoa::kMaxOrder; ++l) {
                double energy = 0.0;
                for (int m = -l; m <= l; ++m) energy += out[hoa::acn(l, m)] * out[hoa::acn(l, m)];
                EXPECT_NEAR(energy, n == hoa::Normalisation::N3d ? 2.0 * l + 1.0 : 1.0, 1e-12) << i << " degree " << l;
            }
        }
    }
}

}  // namespace
