// orva_convert through its loaded library: plane waves from a table of directions converted
// between the two conventions' own encodings, round trips, channel order, the crossfade on
// a change, the process modes, and the texts and programs a host shows.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "AmbisonicReference.h"
#include "RandomChannels.h"
#include "TestHost.h"

using testhost::ProcessMode;

namespace {

using Signal = std::vector<std::vector<float>>;

enum Param { kDirection, kOrder };
constexpr float kToAmbix = 0.0f, kToBFormat = 1.0f;
constexpr float kFirst = 0.0f, kSecond = 1.0f;
constexpr int kChannels = 9;
constexpr std::int32_t kBlock = 512;

struct Setting {
    float direction;
    float order;
    int channels;  // channels the order converts; the rest are silent
    const char* name;
};
constexpr Setting kSettings[] = {
    {kToAmbix, kFirst, 4, "B-format to AmbiX 1st"},
    {kToBFormat, kFirst, 4, "AmbiX to B-format 1st"},
    {kToAmbix, kSecond, 9, "B-format to AmbiX 2nd"},
    {kToBFormat, kSecond, 9, "AmbiX to B-format 2nd"},
};

Signal noise(std::int32_t frames, std::uint32_t seed) {
    return testhost::channelsOf(testhost::PortableSamples(seed), kChannels, static_cast<std::size_t>(frames));
}

Signal constant(const std::array<double, 9>& frame, std::int32_t frames) {
    Signal s;
    for (double v : frame) s.emplace_back(static_cast<std::size_t>(frames), static_cast<float>(v));
    return s;
}

class Converter {
public:
    explicit Converter(const Setting& setting, std::int32_t hostBlock = kBlock) {
        host.blockSize = hostBlock;
        if (!host.loaded() || !host.instantiateAndStart()) return;
        set(setting);
    }
    bool ready() const { return host.effect() != nullptr; }
    void set(const Setting& setting) {
        host.setParameter(kDirection, setting.direction);
        host.setParameter(kOrder, setting.order);
    }
    Signal run(const Signal& in, std::int32_t frames, ProcessMode mode = ProcessMode::Replacing) {
        return host.runBlock(mode, in, frames).outputs;
    }

    testhost::TestHost host{testhost::pluginPath("orva_convert")};
};

TEST(Convert, PlaneWavesBecomeTheOtherConventionsEncoding) {
    struct Direction {
        double azimuth, elevation;
    } directions[] = {
        {0, 0},     {90, 0},      {-90, 0},   {180, 0},  {-180, 0},  {179.9, 0}, {-179.9, 0},   {45, 30},
        {-135, -60}, {120, 75},   {0, 90},    {0, -90},  {137, 90},  {-60, -90}, {-170, 45},    {33, -12},
    };
    for (const Setting& setting : kSettings) {
        Converter converter(setting);
        ASSERT_TRUE(converter.ready()) << converter.host.error();
        const bool toAmbix = setting.direction == kToAmbix;
        for (const auto& d : directions) {
            SCOPED_TRACE(std::string(setting.name) + " from " + std::to_string(d.azimuth) + ", " +
                         std::to_string(d.elevation));
            const auto bFormat = reference::bFormat(d.azimuth, d.elevation);
            const auto ambix = reference::ambix(d.azimuth, d.elevation);
            const auto out = converter.run(constant(toAmbix ? bFormat : ambix, 64), 64);
            const auto& expected = toAmbix ? ambix : bFormat;
            for (int k = 0; k < kChannels; ++k)
                for (float sample : out[static_cast<std::size_t>(k)]) {
                    if (k < setting.channels)
                        ASSERT_NEAR(sample, expected[static_cast<std::size_t>(k)], 1e-6) << "channel " << k;
                    else
                        ASSERT_EQ(sample, 0.0f) << "channel " << k;
                }
        }
    }
}

TEST(Convert, RoundTripIsTheIdentity) {
    const Signal in = noise(2048, 7);
    for (int order = 0; order < 2; ++order) {
        const Setting& there = kSettings[2 * order];
        const Setting& back = kSettings[2 * order + 1];
        for (const Setting* first : {&there, &back}) {
            const Setting* second = first == &there ? &back : &there;
            SCOPED_TRACE(std::string(first->name) + ", then " + second->name);
            Converter a(*first), b(*second);
            ASSERT_TRUE(a.ready() && b.ready());
            const Signal out = b.run(a.run(in, 2048), 2048);
            for (int k = 0; k < first->channels; ++k)
                for (std::size_t i = 0; i < in[0].size(); ++i)
                    ASSERT_NEAR(out[static_cast<std::size_t>(k)][i], in[static_cast<std::size_t>(k)][i], 1e-6)
                        << "channel " << k << " frame " << i;
        }
    }
}

// One input channel at a time lights exactly the output of the same letter.
TEST(Convert, EachChannelGoesToTheChannelOfItsLetter) {
    const std::string bFormatOrder = "WXYZRSTUV", ambixOrder = "WYZXVTRSU";
    for (const Setting& setting : kSettings) {
        Converter converter(setting);
        ASSERT_TRUE(converter.ready());
        const bool toAmbix = setting.direction == kToAmbix;
        const std::string& from = toAmbix ? bFormatOrder : ambixOrder;
        const std::string& to = toAmbix ? ambixOrder : bFormatOrder;
        for (int input = 0; input < kChannels; ++input) {
            SCOPED_TRACE(std::string(setting.name) + ", input " + from[static_cast<std::size_t>(input)]);
            Signal in(kChannels, std::vector<float>(8, 0.0f));
            in[static_cast<std::size_t>(input)].assign(8, 0.5f);
            const Signal out = converter.run(in, 8);
            const std::size_t lit = to.find(from[static_cast<std::size_t>(input)]);
            for (std::size_t k = 0; k < kChannels; ++k) {
                const bool expectSignal = k == lit && input < setting.channels;
                EXPECT_EQ(out[k][7] != 0.0f, expectSignal) << "output " << to[k];
            }
        }
    }
}

// A change of direction and order blends the old conversion into the new one over one
// block of the size the host announced, whether the host passes it in one call or several;
// the block after it is the new conversion alone.
TEST(Convert, AChangeCrossfadesOverOneBlock) {
    const Setting& before = kSettings[2];
    const Setting& after = kSettings[1];
    const Signal in = noise(kBlock, 3);
    Converter oldOnly(before), newOnly(after);
    ASSERT_TRUE(oldOnly.ready() && newOnly.ready());
    const Signal oldOut = oldOnly.run(in, kBlock), newOut = newOnly.run(in, kBlock);

    for (std::int32_t call : {kBlock, 128, 100}) {
        SCOPED_TRACE("calls of " + std::to_string(call) + " frames");
        Converter converter(before);
        ASSERT_TRUE(converter.ready());
        converter.run(noise(kBlock, 9), kBlock);
        converter.set(after);
        Signal faded(kChannels);
        for (std::int32_t start = 0; start < kBlock; start += call) {
            const std::int32_t frames = std::min(call, kBlock - start);
            Signal part(kChannels);
            for (int c = 0; c < kChannels; ++c)
                part[c].assign(in[c].begin() + start, in[c].begin() + start + frames);
            const Signal out = converter.run(part, frames);
            for (int c = 0; c < kChannels; ++c) faded[c].insert(faded[c].end(), out[c].begin(), out[c].end());
        }
        for (std::size_t k = 0; k < kChannels; ++k)
            for (std::size_t i = 0; i < static_cast<std::size_t>(kBlock); ++i) {
                const double share = static_cast<double>(i + 1) / kBlock;
                ASSERT_NEAR(faded[k][i], (1.0 - share) * oldOut[k][i] + share * newOut[k][i], 1e-6)
                    << "channel " << k << " frame " << i;
            }
        EXPECT_EQ(converter.run(in, kBlock), newOut);
    }
}

TEST(Convert, ProcessAddsAndWorksInPlaceLikeReplacing) {
    const Signal in = noise(300, 5);
    for (const Setting& setting : {kSettings[2], kSettings[3]}) {
        Converter replacing(setting), adding(setting), inPlace(setting);
        ASSERT_TRUE(replacing.ready() && adding.ready() && inPlace.ready());
        const Signal expected = replacing.run(in, 300);
        const Signal added = adding.host.runBlock(ProcessMode::Accumulating, in, 300, 0.25f).outputs;
        EXPECT_EQ(inPlace.run(in, 300, ProcessMode::InPlace), expected) << setting.name;
        for (std::size_t k = 0; k < kChannels; ++k)
            for (std::size_t i = 0; i < 300; ++i)
                ASSERT_NEAR(added[k][i], expected[k][i] + 0.25f, 1e-6) << setting.name << " channel " << k;
    }
}

// Its record, category and vendor are in tests/identity.
TEST(Convert, TextsAndPrograms) {
    testhost::TestHost host(testhost::pluginPath("orva_convert"));
    ASSERT_TRUE(host.loaded()) << host.error();
    ASSERT_NE(host.instantiateAndStart(), nullptr);
    EXPECT_EQ(host.parameterName(kDirection), "Direction");
    EXPECT_EQ(host.parameterName(kOrder), "Order");

    for (int p = 0; p < 4; ++p) {
        SCOPED_TRACE(p);
        host.dispatch(effSetProgram, 0, p);
        EXPECT_EQ(host.programName(), kSettings[p].name);
        EXPECT_EQ(host.getParameter(kDirection), kSettings[p].direction);
        EXPECT_EQ(host.getParameter(kOrder), kSettings[p].order);
    }

    // Host values snap to the two settings; the texts say which one is in use.
    struct Text {
        float direction, order;
        float directionRead, orderRead;
        const char* directionText;
        const char* orderText;
    } texts[] = {
        {0.0f, 0.0f, 0.0f, 0.0f, "B>AmbiX ", "      1"},
        {1.0f, 1.0f, 1.0f, 1.0f, "AmbiX>B ", "      2"},
        {0.5f, 0.5f, 0.0f, 0.0f, "B>AmbiX ", "      1"},
        {0.7f, 0.51f, 1.0f, 1.0f, "AmbiX>B ", "      2"},
        {3.0f, -2.0f, 3.0f, -2.0f, "AmbiX>B ", "      1"},
    };
    for (const Text& t : texts) {
        SCOPED_TRACE(std::to_string(t.direction) + ", " + std::to_string(t.order));
        host.setParameter(kDirection, t.direction);
        host.setParameter(kOrder, t.order);
        EXPECT_EQ(host.getParameter(kDirection), t.directionRead);
        EXPECT_EQ(host.getParameter(kOrder), t.orderRead);
        EXPECT_EQ(host.parameterDisplay(kDirection), t.directionText);
        EXPECT_EQ(host.parameterDisplay(kOrder), t.orderText);
    }
}

}  // namespace
