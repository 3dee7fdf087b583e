// The decoder design: its virtual design, the sound field it makes on t-design layouts
// (rE length and energy), the built-in layouts (loudest loudspeaker, level), and layouts it
// must refuse.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "AllradDesign.h"
#include "LayoutPresets.h"

namespace {

constexpr double kTDesign64[][3] = {
#include "TDesign64.inc"
};

double legendre(int n, double x) {
    double p0 = 1.0, p1 = x;
    if (n == 0) return 1.0;
    for (int k = 1; k < n; ++k) {
        const double p2 = ((2.0 * k + 1.0) * x * p1 - k * p0) / (k + 1.0);
        p0 = p1;
        p1 = p2;
    }
    return p1;
}

// The addition theorem: mean over pairs of P(l)(p_i · p_j) is the sum of the squared means
// of the degree-l harmonics (times a constant), so it is 0 exactly when all of them are.
template <size_t N>
void expectTDesign(const double (&points)[N][3], int degree) {
    for (size_t i = 0; i < N; ++i)
        EXPECT_NEAR(points[i][0] * points[i][0] + points[i][1] * points[i][1] + points[i][2] * points[i][2], 1.0, 1e-15);
    for (int l = 1; l <= degree; ++l) {
        double sum = 0.0;
        for (size_t i = 0; i < N; ++i)
            for (size_t j = 0; j < N; ++j)
                sum += legendre(l, points[i][0] * points[j][0] + points[i][1] * points[j][1] + points[i][2] * points[j][2]);
        EXPECT_LT(std::fabs(sum / (N * N)), 1e-13) << N << " points, degree " << l;
    }
}

TEST(LayoutDesign, TablesAreSphericalDesigns) {
    expectTDesign(layout::kVirtualDesign, 20);
    expectTDesign(kTDesign64, 10);
}

// A grid over the sphere other than the virtual design: a Fibonacci spiral.
std::vector<std::array<double, 3>> grid(int count) {
    std::vector<std::array<double, 3>> g;
    const double turn = 3.141592653589793 * (3.0 - std::sqrt(5.0));
    for (int i = 0; i < count; ++i) {
        const double z = 1.0 - (2.0 * i + 1.0) / count;
        const double r = std::sqrt(1.0 - z * z);
        g.push_back({r * std::cos(turn * i), r * std::sin(turn * i), z});
    }
    return g;
}

double length(const double (&v)[3]) { return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]); }

layout::Layout tDesignLayout() {
    layout::Layout l;
    l.name = "64-point 10-design";
    for (int i = 0; i < 64; ++i) {
        layout::Loudspeaker s;
        const double* p = kTDesign64[i];
        s.azimuth = std::atan2(p[1], p[0]) * 180.0 / 3.141592653589793;
        s.elevation = std::asin(p[2]) * 180.0 / 3.141592653589793;
        s.channel = i + 1;
        l.loudspeakers.push_back(s);
    }
    return l;
}

TEST(LayoutDesign, MaxReOnATDesignLayoutReachesTheTheoreticalSpreadWithEvenEnergy) {
    const double published[] = {0.5773502691896258, 0.7745966692414834, 0.8611363115940526, 0.9061798459386640,
                                0.9324695142031521};
    const layout::Layout speakers = tDesignLayout();
    const auto points = grid(2000);
    for (int order = 1; order <= layout::kMaxOrder; ++order) {
        EXPECT_NEAR(layout::maxReLength(order), published[order - 1], 1e-15) << "order " << order;
        layout::DecoderMatrix matrix;
        const layout::DesignReport report = layout::design(speakers, {order, layout::Weighting::MaxRe}, matrix);
        ASSERT_EQ(report.error, "");
        EXPECT_EQ(report.addedImaginary, 0);
        double lowestRe = 1.0, highestRe = 0.0, lowestDb = 1e9, highestDb = -1e9;
        for (const auto& p : points) {
            const double v[3] = {p[0], p[1], p[2]};
            const layout::FieldMeasure m = layout::measure(speakers, matrix, v);
            lowestRe = std::min(lowestRe, length(m.rE));
            highestRe = std::max(highestRe, length(m.rE));
            lowestDb = std::min(lowestDb, 10.0 * std::log10(m.energy));
            highestDb = std::max(highestDb, 10.0 * std::log10(m.energy));
        }
        const double target = layout::maxReLength(order);
        EXPECT_GT(lowestRe, 0.98 * target) << "order " << order;
        EXPECT_LT(highestRe, 1.02 * target) << "order " << order;
        EXPECT_LT(highestDb, 0.5) << "order " << order;
        EXPECT_GT(lowestDb, -0.5) << "order " << order;
        std::printf("order %d: rE %.4f to %.4f (max-rE %.4f), energy %+.3f to %+.3f dB\n", order, lowestRe, highestRe,
                    target, lowestDb, highestDb);
    }
}

TEST(LayoutDesign, APlaneWaveFromALoudspeakerIsLoudestThereAndLevelStaysPut) {
    const auto points = grid(2000);
    for (int i = 0; i < layout::presetCount(); ++i) {
        const layout::Preset& p = layout::preset(i);
        for (int order : {1, 3, 5}) {
            for (auto weighting : {layout::Weighting::MaxRe, layout::Weighting::Basic}) {
                layout::DecoderMatrix matrix;
                const layout::DesignReport report =
                    layout::design(p.layout, {order, weighting, layout::ImaginarySignal::Share}, matrix, p.minimumReal);
                ASSERT_EQ(report.error, "") << p.layout.name;
                // Each loudspeaker the order can tell apart from its neighbours: none nearer
                // than 180° / (order + 1).
                const double resolution = std::cos(3.141592653589793 / (order + 1));
                for (const layout::Loudspeaker& s : p.layout.loudspeakers) {
                    if (s.imaginary) continue;
                    double v[3];
                    layout::unitVector(s.azimuth, s.elevation, v);
                    bool resolved = true;
                    for (const layout::Loudspeaker& t : p.layout.loudspeakers) {
                        double u[3];
                        layout::unitVector(t.azimuth, t.elevation, u);
                        if (&t != &s && !t.imaginary && v[0] * u[0] + v[1] * u[1] + v[2] * u[2] > resolution + 1e-9) resolved = false;
                    }
                    if (!resolved) continue;
                    double loudest = -1.0;
                    int loudestChannel = 0;
                    for (const layout::Loudspeaker& t : p.layout.loudspeakers) {
                        if (t.imaginary) continue;
                        const double g = layout::feed(matrix, t.channel, v);
                        if (g * g > loudest) {
                            loudest = g * g;
                            loudestChannel = t.channel;
                        }
                    }
                    const double own = layout::feed(matrix, s.channel, v);
                    EXPECT_EQ(loudestChannel, s.channel) << 10 * std::log10(loudest / (own * own)) << " dB " << p.layout.name << ", order " << order << ", azimuth "
                                                         << s.azimuth << ", elevation " << s.elevation;
                }
                // Mean energy over the sphere: the same for every layout and order.
                double energy = 0.0;
                for (const auto& q : points) {
                    const double v[3] = {q[0], q[1], q[2]};
                    energy += layout::measure(p.layout, matrix, v).energy;
                }
                EXPECT_NEAR(10.0 * std::log10(energy / points.size()), 0.0, 0.05) << p.layout.name << ", order " << order;
            }
        }
    }
}

layout::Layout fromDirections(std::initializer_list<std::array<double, 2>> directions) {
    layout::Layout l;
    for (const auto& d : directions) {
        layout::Loudspeaker s;
        s.azimuth = d[0];
        s.elevation = d[1];
        s.channel = static_cast<int>(l.loudspeakers.size()) + 1;
        l.loudspeakers.push_back(s);
    }
    return l;
}

TEST(LayoutDesign, RefusedLayoutsLeaveTheMatrixAsItWas) {
    const struct {
        const char* what;
        layout::Layout layout;
        int order;
        const char* message;
    } cases[] = {
        {"a frontal arc", fromDirections({{0, 0}, {30, 0}, {-30, 0}, {60, 0}}), 3, "do not surround the listener"},
        {"a vertical ring", fromDirections({{0, 0}, {0, 60}, {0, -60}, {180, 60}, {180, 0}, {180, -60}}), 2,
         "all loudspeakers lie in one plane"},
        {"one direction twice", fromDirections({{0, 0}, {120, 0}, {-120, 0}, {120.2, 0}}), 3, "loudspeakers 2 and 4 point the same way"},
        {"order 0", fromDirections({{0, 0}, {120, 0}, {-120, 0}}), 0, "order must lie between 1 and 5"},
        {"order 6", fromDirections({{0, 0}, {120, 0}, {-120, 0}}), 6, "order must lie between 1 and 5"},
        {"two real loudspeakers", fromDirections({{90, 0}, {-90, 0}}), 1, "2 real loudspeakers"},
    };
    for (const auto& c : cases) {
        layout::DecoderMatrix matrix;
        matrix.gain[5][7] = 0.25;
        const layout::DesignReport report = layout::design(c.layout, {c.order}, matrix);
        EXPECT_NE(report.error.find(c.message), std::string::npos) << c.what << ": got \"" << report.error << "\"";
        EXPECT_EQ(matrix.gain[5][7], 0.25) << c.what;
        EXPECT_EQ(matrix.gain[0][0], 0.0) << c.what;
    }
}

TEST(LayoutDesign, ImaginaryLoudspeakersAndGainsShapeOnlyTheirFeeds) {
    // A ring of 6 with its open poles closed by imaginary loudspeakers: shared, their signal
    // reaches every real loudspeaker (a plane wave from above is heard); dropped, it is lost.
    const layout::Layout ringOf6 = fromDirections({{0, 0}, {60, 0}, {120, 0}, {180, 0}, {-120, 0}, {-60, 0}});
    const double up[3] = {0.0, 0.0, 1.0};
    layout::DecoderMatrix shared, dropped;
    ASSERT_EQ(layout::design(ringOf6, {3, layout::Weighting::MaxRe, layout::ImaginarySignal::Share}, shared).addedImaginary, 2);
    ASSERT_EQ(layout::design(ringOf6, {3, layout::Weighting::MaxRe, layout::ImaginarySignal::Drop}, dropped).error, "");
    const double front[3] = {1.0, 0.0, 0.0};
    const double sharedRatio = layout::measure(ringOf6, shared, up).energy / layout::measure(ringOf6, shared, front).energy;
    const double droppedRatio = layout::measure(ringOf6, dropped, up).energy / layout::measure(ringOf6, dropped, front).energy;
    std::printf("from above against from the front: shared %.3f, dropped %.3f\n", sharedRatio, droppedRatio);
    EXPECT_GT(sharedRatio, 5.0 * droppedRatio);
    // A loudspeaker's gain scales its own feed and no other.
    layout::Layout quieter = ringOf6;
    quieter.loudspeakers[2].gain = 0.5;
    layout::DecoderMatrix scaled;
    ASSERT_EQ(layout::design(quieter, {3}, scaled).error, "");
    layout::DecoderMatrix plain;
    ASSERT_EQ(layout::design(ringOf6, {3}, plain).error, "");
    for (int ch = 0; ch < layout::kMaxChannels; ++ch)
        for (int c = 0; c < layout::kMaxInputs; ++c)
            EXPECT_EQ(scaled.gain[ch][c], ch == 2 ? plain.gain[ch][c] * 0.5 : plain.gain[ch][c]) << ch << ", " << c;
}

// FNV-1a over the matrix's bytes.
std::uint64_t fingerprint(const layout::DecoderMatrix& m) {
    std::uint64_t h = 1469598103934665603ull;
    const auto* bytes = reinterpret_cast<const unsigned char*>(m.gain);
    for (size_t i = 0; i < sizeof m.gain; ++i) h = (h ^ bytes[i]) * 1099511628211ull;
    return h;
}

// Designs feed audio output, so every platform must design the same bits. The fingerprints
// were taken from the Linux build; a build whose arithmetic differs (a library sine, fused
// multiply-adds, x87 registers) designs other bits and fails here. A deliberate change of
// the design changes them, as it changes the golden renders.
TEST(LayoutDesign, EveryPlatformDesignsTheSameBits) {
    const struct {
        const char* preset;
        layout::DesignSettings settings;
        std::uint64_t expected;
    } cases[] = {
        {"Dome 24", {5, layout::Weighting::MaxRe, layout::ImaginarySignal::Drop}, 0x5a0ccf9a3bf5385bull},
        {"BS.2051 9+10+3", {3, layout::Weighting::Basic, layout::ImaginarySignal::Share}, 0x0d216c439fed77dcull},
        {"Decoder stereo", {1, layout::Weighting::MaxRe, layout::ImaginarySignal::Share}, 0xda2fd9a898cf391eull},
        {"Rig dodecahedron 2", {2, layout::Weighting::MaxRe, layout::ImaginarySignal::Drop}, 0xf354b1ea77ce6ad1ull},
    };
    for (const auto& c : cases) {
        const layout::Preset* p = nullptr;
        for (int i = 0; i < layout::presetCount(); ++i)
            if (layout::preset(i).layout.name == c.preset) p = &layout::preset(i);
        ASSERT_NE(p, nullptr) << c.preset;
        layout::DecoderMatrix matrix;
        ASSERT_EQ(layout::design(p->layout, c.settings, matrix, p->minimumReal).error, "");
        EXPECT_EQ(fingerprint(matrix), c.expected) << c.preset << std::hex << ": 0x" << fingerprint(matrix);
    }
}

}  // namespace
