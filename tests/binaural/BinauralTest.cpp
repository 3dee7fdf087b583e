// orva_binaural through its loaded library: the ears' mirror symmetry, the head turn
// against moved sources, the glide, the process modes, rates, and what a host shows.
#include <gtest/gtest.h>

#include <cmath>

#include "BinauralRender.h"

namespace {

using binauraltest::Ears;
using binauraltest::Monitor;
using testhost::ProcessMode;

std::vector<float> noise(std::size_t frames, std::uint32_t seed) {
    std::vector<float> out(frames);
    for (float& s : out) {
        seed = seed * 1664525u + 1013904223u;
        s = static_cast<float>(seed >> 8) / 8388608.0f - 1.0f;
    }
    return out;
}

double energy(const std::vector<float>& x) {
    double e = 0.0;
    for (float s : x) e += double(s) * s;
    return e;
}

struct Direction {
    double azimuth, elevation;
};
constexpr Direction kDirections[] = {{0, 0}, {30, 0}, {90, 0}, {135, 0}, {180, 0}, {-60, 0}, {45, 30}, {-120, -20}, {0, 80}};

class BinauralOrders : public ::testing::TestWithParam<float> {};

// A source mirrored left to right gives each ear what the other ear heard, to the bit:
// the right ear's filters are the left one's with the sign-changing channels negated.
TEST_P(BinauralOrders, MirroredSourcesSwapTheEarsExactly) {
    Monitor monitor(GetParam());
    ASSERT_TRUE(monitor.ok());
    for (const Direction& d : kDirections) {
        SCOPED_TRACE(std::to_string(d.azimuth) + " / " + std::to_string(d.elevation));
        const Ears here = monitor.impulse(d.azimuth, d.elevation);
        const Ears mirrored = monitor.impulse(-d.azimuth, d.elevation);
        EXPECT_EQ(here.left, mirrored.right);
        EXPECT_EQ(here.right, mirrored.left);
        EXPECT_GT(energy(here.left) + energy(here.right), 1e-3);
    }
    const Ears left = monitor.impulse(90, 0);
    EXPECT_GT(10.0 * std::log10(energy(left.left) / energy(left.right)), 6.0);
}

// Turning the head by a yaw θ is heard as the source moving from azimuth a to a − θ; pitch
// and roll turn sources in their planes the same way (a source ahead goes down with a
// positive pitch, a source on the left goes down with a positive roll).
TEST_P(BinauralOrders, TheHeadTurnMovesSourcesTheOtherWay) {
    struct Case {
        double yaw, pitch, roll;
        Direction source, heardAs;
    };
    const Case cases[] = {
        {40, 0, 0, {10, 0}, {-30, 0}},    {-90, 0, 0, {0, 0}, {90, 0}},   {150, 0, 0, {60, 20}, {-90, 20}},
        {0, 30, 0, {0, 0}, {0, -30}},     {0, 0, 25, {90, 0}, {90, -25}}, {0, -45, 0, {180, 0}, {180, -45}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("yaw " + std::to_string(c.yaw) + " pitch " + std::to_string(c.pitch) + " roll " +
                     std::to_string(c.roll));
        Monitor turned(GetParam()), still(GetParam());
        ASSERT_TRUE(turned.ok() && still.ok());
        turned.host().setParameter(binauraltest::kYaw, binauraltest::turnValue(c.yaw));
        turned.host().setParameter(binauraltest::kPitch, binauraltest::tiltValue(c.pitch));
        turned.host().setParameter(binauraltest::kRoll, binauraltest::turnValue(c.roll));
        const Ears heard = turned.impulse(c.source.azimuth, c.source.elevation);
        const Ears expected = still.impulse(c.heardAs.azimuth, c.heardAs.elevation);
        const double scale = std::sqrt(energy(expected.left) + energy(expected.right));
        for (std::size_t i = 0; i < heard.left.size(); ++i) {
            ASSERT_NEAR(heard.left[i], expected.left[i], 1e-5 * scale) << i;
            ASSERT_NEAR(heard.right[i], expected.right[i], 1e-5 * scale) << i;
        }
    }
}

// A turn set while playing glides: the first frames still sound like the old direction,
// and the sound arrives at the new one after the glide (time constant 1000 frames).
TEST_P(BinauralOrders, AHeadTurnGlidesToItsTarget) {
    Monitor gliding(GetParam()), target(GetParam());
    ASSERT_TRUE(gliding.ok() && target.ok());
    const std::vector<float> signal = noise(20000, 5);
    gliding.render(0, 0, std::vector<float>(512, 0.0f));  // started with no turn
    gliding.host().setParameter(binauraltest::kYaw, binauraltest::turnValue(90));
    target.host().setParameter(binauraltest::kYaw, binauraltest::turnValue(90));
    const Ears glided = gliding.render(0, 0, signal);
    const Ears settled = target.render(0, 0, signal);
    double early = 0, late = 0;
    for (std::size_t i = 0; i < 200; ++i) early += std::fabs(glided.left[i] - settled.left[i]);
    for (std::size_t i = signal.size() - 200; i < signal.size(); ++i) late += std::fabs(glided.left[i] - settled.left[i]);
    EXPECT_GT(early, 1.0);
    EXPECT_LT(late, 1e-3);
}

// process adds to what the outputs hold, processReplacing overwrites; blocks of any size
// give the same samples.
TEST_P(BinauralOrders, ProcessModesAndBlockSizesAgree) {
    const std::vector<float> signal = noise(3000, 11);
    Monitor replacing(GetParam()), accumulating(GetParam()), small(GetParam());
    ASSERT_TRUE(replacing.ok() && accumulating.ok() && small.ok());
    const Ears a = replacing.render(70, 10, signal);
    const Ears b = accumulating.render(70, 10, signal, ProcessMode::Accumulating);
    const Ears c = small.render(70, 10, signal, ProcessMode::Replacing, 37);
    EXPECT_EQ(a.left, c.left);
    EXPECT_EQ(a.right, c.right);
    for (std::size_t i = 0; i < signal.size(); ++i) {
        ASSERT_FLOAT_EQ(b.left[i], a.left[i]) << i;  // accumulated onto zeros
    }
}

INSTANTIATE_TEST_SUITE_P(BothOrders, BinauralOrders, ::testing::Values(0.0f, 1.0f),
                         [](const auto& info) { return info.param < 0.5f ? "First" : "Second"; });

// First order ignores the second-order inputs; second order uses them.
TEST(Binaural, FirstOrderIgnoresTheSecondOrderChannels) {
    for (float order : {binauraltest::kFirstOrder, binauraltest::kSecondOrder}) {
        Monitor monitor(order);
        ASSERT_TRUE(monitor.ok());
        std::vector<std::vector<float>> in(9, std::vector<float>(512, 0.0f));
        for (int c = 4; c < 9; ++c) in[std::size_t(c)][0] = 1.0f;
        const auto out = monitor.host().runBlock(ProcessMode::Replacing, in, 512).outputs;
        EXPECT_EQ(energy(out[0]) + energy(out[1]) > 0.0, order == binauraltest::kSecondOrder);
    }
}

// Each supported rate has filters of its own; other rates use the nearest.
TEST(Binaural, RatesUseTheirOwnFilters) {
    struct Rate {
        float rate;
        float sameAs;
    };
    std::vector<float> reference;
    const Rate rates[] = {{44100, 44100}, {48000, 48000}, {88200, 88200}, {96000, 96000}, {32000, 44100}, {192000, 96000}};
    for (const Rate& r : rates) {
        Monitor at(binauraltest::kSecondOrder, r.rate), nearest(binauraltest::kSecondOrder, r.sameAs),
            other(binauraltest::kSecondOrder, r.sameAs == 48000 ? 44100.0f : 48000.0f);
        ASSERT_TRUE(at.ok() && nearest.ok() && other.ok());
        const Ears a = at.impulse(50, 0), b = nearest.impulse(50, 0), c = other.impulse(50, 0);
        EXPECT_EQ(a.left, b.left) << r.rate;
        EXPECT_NE(a.left, c.left) << r.rate;
    }
}

// The texts a host shows, and the programs.
TEST(Binaural, ParametersAndPrograms) {
    Monitor monitor(binauraltest::kSecondOrder);
    ASSERT_TRUE(monitor.ok());
    testhost::TestHost& host = monitor.host();
    struct Text {
        int param;
        float value;
        const char* name;
        const char* label;
        const char* display;
    };
    const Text texts[] = {
        {binauraltest::kOrder, 0.0f, "Order", "order", "      1"}, {binauraltest::kOrder, 1.0f, "Order", "order", "      2"},
        {binauraltest::kYaw, 0.25f, "Yaw", "degrees", "-90.0000"}, {binauraltest::kPitch, 1.0f, "Pitch", "degrees", "90.00000"},
        {binauraltest::kRoll, 0.5f, "Roll", "degrees", "0.000000"}, {binauraltest::kGain, 0.75f, "Gain", "dB", "0.000000"},
        {binauraltest::kGain, 0.0f, "Gain", "dB", "-36.0000"},
    };
    for (const Text& t : texts) {
        host.setParameter(t.param, t.value);
        EXPECT_EQ(host.parameterName(t.param), t.name);
        EXPECT_EQ(host.parameterLabel(t.param), t.label);
        EXPECT_EQ(host.parameterDisplay(t.param), t.display) << t.name << " at " << t.value;
    }
    host.dispatch(effSetProgram, 0, 3);
    EXPECT_EQ(host.programName(), "Quiet, 1st order");
    EXPECT_EQ(host.getParameter(binauraltest::kOrder), 0.0f);
    EXPECT_EQ(host.getParameter(binauraltest::kGain), 0.5f);
}

// The gain scales both ears: -12 dB is a quarter of the energy.
TEST(Binaural, GainScalesBothEars) {
    Monitor loud(binauraltest::kSecondOrder), quiet(binauraltest::kSecondOrder);
    ASSERT_TRUE(loud.ok() && quiet.ok());
    quiet.host().setParameter(binauraltest::kGain, 0.5f);
    const Ears a = loud.impulse(20, 0), b = quiet.impulse(20, 0);
    EXPECT_NEAR(10.0 * std::log10(energy(b.left) / energy(a.left)), -12.0, 0.01);
    EXPECT_NEAR(10.0 * std::log10(energy(b.right) / energy(a.right)), -12.0, 0.01);
}

}  // namespace
