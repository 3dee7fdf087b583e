// orva_encoder and orva_rotator through their built libraries: encoder outputs against the
// closed forms, encode-then-rotate against encoding the turned direction, each degree's
// energy, the sequences, full turns, the glide, and the first-order chain against the panner.
#include <algorithm>
#include <cmath>

#include "HoaPluginFixture.h"

namespace {

using namespace hoatest;
using hoareference::kDegree;

struct Place {
    double azimuthDeg, elevationDeg;
};
const Place kPlaces[] = {{0, 0}, {90, 0}, {-90, 0}, {180, 0}, {45, 30}, {-135, -60}, {0, 90}, {0, -90}, {100, 89}, {-170, 12}};

Settings monoAt(int order, float azimuth, float elevation, bool n3d = false) {
    return {{kEncOrder, orderValue(order)}, {kEncAzimuth, azimuth},   {kEncElevation, elevation},
            {kEncGain, 0.8f},               {kEncInput, 0.0f},        {kEncNormalisation, n3d ? 1.0f : 0.0f}};
}

TEST(HoaEncoderPlugin, OutputsTheClosedFormHarmonicsAtEveryOrder) {
    for (const bool n3d : {false, true})
        for (int order = 1; order <= 7; ++order)
            for (const Place& p : kPlaces) {
                const float az = turnValue(p.azimuthDeg), el = tiltValue(p.elevationDeg);
                Loaded encoder("orva_encoder", monoAt(order, az, el, n3d));
                ASSERT_TRUE(encoder.ready());
                const Channels out = encoder.run(constant(2, 64, {1.0f, 0.25f}));
                const auto expected = hoareference::harmonics(turnOf(az) * kDegree, tiltOf(el) * kDegree, n3d);
                for (int c = 0; c < 64; ++c)
                    ASSERT_NEAR(out[std::size_t(c)][63], c < (order + 1) * (order + 1) ? gainOf(0.8f) * expected[std::size_t(c)] : 0.0, 1e-6)
                        << "order " << order << " at " << p.azimuthDeg << "/" << p.elevationDeg << " n3d " << n3d << " channel " << c;
            }
}

struct Turn {
    double yawDeg, pitchDeg, rollDeg;
    bool yawFirst;
};
const Turn kTurns[] = {{90, 0, 0, true}, {0, 45, 0, true}, {0, 0, -120, true}, {30, -50, 70, true}, {30, -50, 70, false}, {-175, 160, 5, false}};

Settings rotatorAt(int order, const Turn& t) {
    return {{kRotOrder, orderValue(order)}, {kRotYaw, turnValue(t.yawDeg)}, {kRotPitch, turnValue(t.pitchDeg)},
            {kRotRoll, turnValue(t.rollDeg)}, {kRotSequence, t.yawFirst ? 0.0f : 1.0f}};
}

double angleOf(double degrees) { return turnOf(turnValue(degrees)); }

TEST(HoaRotatorPlugin, RotatingAnEncodedSourceEncodesTheTurnedDirection) {
    const Place places[] = {{0, 0}, {45, 30}, {0, 90}, {-120, -75}};
    for (const Place& p : places) {
        Loaded encoder("orva_encoder", monoAt(7, turnValue(p.azimuthDeg), tiltValue(p.elevationDeg)));
        const Channels encoded = encoder.run(constant(2, 64, {1.0f}));
        for (const Turn& t : kTurns) {
            double m[3][3];
            turnMatrix(angleOf(t.yawDeg), angleOf(t.pitchDeg), angleOf(t.rollDeg), t.yawFirst, m);
            const auto expected =
                turnedHarmonics(m, turnOf(turnValue(p.azimuthDeg)), tiltOf(tiltValue(p.elevationDeg)));
            for (int order = 1; order <= 7; ++order) {
                Loaded rotator("orva_rotator", rotatorAt(order, t));
                const Channels out = rotator.run(encoded);
                for (int c = 0; c < 64; ++c)
                    ASSERT_NEAR(out[std::size_t(c)][63], c < (order + 1) * (order + 1) ? gainOf(0.8f) * expected[std::size_t(c)] : 0.0, 1e-5)
                        << "order " << order << " turn " << t.yawDeg << "," << t.pitchDeg << "," << t.rollDeg << " at "
                        << p.azimuthDeg << "/" << p.elevationDeg << " channel " << c;
            }
        }
    }
}

TEST(HoaRotatorPlugin, KeepsEachDegreesEnergy) {
    const Channels in = noise(64, 256, 17);
    for (const Turn& t : kTurns) {
        Loaded rotator("orva_rotator", rotatorAt(7, t));
        const Channels out = rotator.run(in);
        for (std::size_t n = 0; n < 256; n += 9)
            for (int l = 0; l <= 7; ++l) {
                double before = 0.0, after = 0.0;
                for (int c = l * l; c < (l + 1) * (l + 1); ++c) {
                    before += double(in[std::size_t(c)][n]) * in[std::size_t(c)][n];
                    after += double(out[std::size_t(c)][n]) * out[std::size_t(c)][n];
                }
                ASSERT_NEAR(after, before, 1e-5 * (1.0 + before)) << "degree " << l << " frame " << n;
            }
    }
}

// One rotator with all three angles equals three rotators with one angle each, chained in
// the sequence's order; and a full turn, in one rotator (−180 and 180) or in two, is none.
TEST(HoaRotatorPlugin, ComposesTheAnglesAndTurnsFullCircles) {
    const Channels in = noise(64, 128, 23);
    for (const bool yawFirst : {true, false}) {
        Loaded whole("orva_rotator", rotatorAt(7, {40, -65, 150, yawFirst}));
        Channels chained = in;
        const Turn steps[3] = {{40, 0, 0, true}, {0, -65, 0, true}, {0, 0, 150, true}};
        for (int k = 0; k < 3; ++k) {
            Loaded single("orva_rotator", rotatorAt(7, steps[yawFirst ? k : 2 - k]));
            chained = single.run(chained);
        }
        const Channels out = whole.run(in);
        for (std::size_t c = 0; c < 64; ++c)
            for (std::size_t n = 0; n < 128; ++n) ASSERT_NEAR(out[c][n], chained[c][n], 1e-5) << yawFirst << " " << c;
    }
    for (const Turn& half : {Turn{180, 0, 0, true}, Turn{0, 180, 0, true}, Turn{0, 0, 180, false}, Turn{180, 180, 180, true}}) {
        Loaded first("orva_rotator", rotatorAt(7, half));
        Loaded second("orva_rotator", rotatorAt(7, half));
        const Channels out = second.run(first.run(in));
        Loaded back("orva_rotator", rotatorAt(7, {-half.yawDeg, -half.pitchDeg, -half.rollDeg, half.yawFirst}));
        const Channels minus = back.run(in), plus = Loaded("orva_rotator", rotatorAt(7, half)).run(in);
        for (std::size_t c = 0; c < 64; ++c)
            for (std::size_t n = 0; n < 128; ++n) {
                ASSERT_NEAR(out[c][n], in[c][n], 1e-5) << c;
                ASSERT_NEAR(minus[c][n], plus[c][n], 1e-5) << c;
            }
    }
}

// A step of a setting glides: no frame moves by more than the glide's first step
// (0.1 % of the whole change) plus rounding, and the output ends on the new value.
TEST(HoaPlugins, StepsGlideWithoutJumps) {
    struct Case {
        const char* library;
        Settings before, after;
        Channels input;
        int channel;
        double expectedEnd;
    };
    const Case cases[] = {
        {"orva_rotator", rotatorAt(1, {0, 0, 0, true}), rotatorAt(1, {90, 0, 0, true}), constant(64, 30000, {1, 0, 0, 1}), 1, 1.0},
        {"orva_rotator", rotatorAt(3, {0, 0, 0, true}), rotatorAt(3, {0, 0, 90, true}), constant(64, 30000, {1, 1}), 2, 1.0},
        {"orva_encoder", monoAt(3, turnValue(0), tiltValue(0)), monoAt(3, turnValue(90), tiltValue(0)), constant(2, 30000, {1.0f}), 1, gainOf(0.8f)},
        {"orva_encoder", monoAt(5, turnValue(0), tiltValue(0)), monoAt(2, turnValue(0), tiltValue(0)), constant(2, 30000, {1.0f}), 24, 0.0},
    };
    for (const Case& c : cases) {
        Loaded plugin(c.library, c.before);
        const Channels settled = plugin.run(c.input, 512);
        const double from = settled[std::size_t(c.channel)].back();
        for (const auto& [index, value] : c.after) plugin.host.setParameter(index, value);
        const Channels out = plugin.run(c.input, 512);
        const auto& y = out[std::size_t(c.channel)];
        double largest = 0.0;
        for (std::size_t n = 1; n < y.size(); ++n) largest = std::max(largest, std::fabs(double(y[n]) - y[n - 1]));
        const double change = std::fabs(c.expectedEnd - from);
        EXPECT_GT(change, 0.1) << c.library;
        EXPECT_LE(largest, 0.001 * change + 1e-6) << c.library << " channel " << c.channel;
        EXPECT_NEAR(y.back(), c.expectedEnd, 1e-6) << c.library;
    }
}

// orva_encoder at first order through orva_convert (AmbiX to B-format) points where
// orva_panner_effect points for the same direction: the panner counts its azimuth
// clockwise (its 90° is on the right), AmbiX anticlockwise, so AmbiX azimuth a is the
// panner's 360° − a.
TEST(HoaEncoderPlugin, FirstOrderChainPointsWhereThePannerPoints) {
    for (const double azimuthDeg : {0.0, 30.0, 90.0, 135.0, -45.0, -100.0, 180.0}) {
        Loaded encoder("orva_encoder", monoAt(1, turnValue(azimuthDeg), tiltValue(0)));
        Loaded convert("orva_convert");
        convert.host.dispatch(effSetProgram, 0, 1);  // "AmbiX to B-format 1st"
        const Channels in = noise(2, 4096, 5);
        Channels ambix = encoder.run({in[0], std::vector<float>(4096, 0.0f)});
        ambix.resize(9, std::vector<float>(4096, 0.0f));
        const Channels ours = convert.run(ambix);
        double clockwise = std::fmod(360.0 - azimuthDeg, 360.0);
        Loaded panner("orva_panner_effect", {{0, static_cast<float>(clockwise / 360.0)}});
        Channels theirs;
        for (int k = 0; k < 12; ++k) theirs = panner.run({in[0], std::vector<float>(4096, 0.0f)});
        auto direction = [](const Channels& b) {
            double ix = 0, iy = 0;
            for (std::size_t n = 0; n < b[0].size(); ++n) {
                ix += double(b[0][n]) * b[1][n];
                iy += double(b[0][n]) * b[2][n];
            }
            return std::atan2(iy, ix) / kDegree;
        };
        double difference = std::fabs(direction(ours) - direction(theirs));
        difference = std::min(difference, 360.0 - difference);
        EXPECT_LT(difference, 0.5) << azimuthDeg << ": ours " << direction(ours) << " panner " << direction(theirs);
    }
}

TEST(HoaPlugins, ProgramsAndValueTexts) {
    struct Text {
        const char* library;
        std::int32_t index;
        float value;
        const char* display;
    };
    const Text texts[] = {
        {"orva_encoder", kEncOrder, 0.0f, "1"},          {"orva_encoder", kEncOrder, 1.0f, "7"},
        {"orva_encoder", kEncAzimuth, 0.75f, "90.0"},    {"orva_encoder", kEncElevation, 0.0f, "-90.0"},
        {"orva_encoder", kEncWidth, 0.5f, "90.0"},       {"orva_encoder", kEncGain, 1.0f, "12.0"},
        {"orva_encoder", kEncNormalisation, 1.0f, "N3D"}, {"orva_encoder", kEncInput, 0.0f, "Mono"},
        {"orva_rotator", kRotOrder, 0.5f, "4"},          {"orva_rotator", kRotPitch, 0.25f, "-90.0"},
        {"orva_rotator", kRotSequence, 1.0f, "R>P>Y"},   {"orva_rotator", kRotSequence, 0.0f, "Y>P>R"},
    };
    for (const Text& t : texts) {
        Loaded plugin(t.library);
        plugin.host.setParameter(t.index, t.value);
        const std::string shown = plugin.host.parameterDisplay(t.index);
        EXPECT_NE(shown.find(t.display), std::string::npos) << t.library << " #" << t.index << ": " << shown;
    }
    for (const char* library : {"orva_encoder", "orva_rotator"}) {
        Loaded plugin(library);
        std::vector<std::string> names;
        std::vector<std::vector<float>> values;
        for (int p = 0; p < plugin.host.effect()->numPrograms; ++p) {
            plugin.host.dispatch(effSetProgram, 0, p);
            names.push_back(plugin.host.programName());
            std::vector<float> v;
            for (int i = 0; i < plugin.host.effect()->numParams; ++i) v.push_back(plugin.host.getParameter(i));
            values.push_back(v);
        }
        EXPECT_EQ(names.size(), 8u);
        for (std::size_t a = 0; a < names.size(); ++a)
            for (std::size_t b = 0; b < a; ++b) {
                EXPECT_NE(names[a], names[b]) << library;
                EXPECT_NE(values[a], values[b]) << library << " programs " << a << " and " << b;
            }
    }
}

}  // namespace
