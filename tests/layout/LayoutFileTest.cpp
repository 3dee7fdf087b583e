// Layout files: export then import gives the same bits, and every kind of bad file gets a
// message that names the fault.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>

#include "LayoutJson.h"
#include "LayoutPresets.h"

namespace {

namespace fs = std::filesystem;

bool sameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

void expectSameBits(const layout::Layout& a, const layout::Layout& b) {
    EXPECT_EQ(a.name, b.name);
    ASSERT_EQ(a.loudspeakers.size(), b.loudspeakers.size());
    for (size_t i = 0; i < a.loudspeakers.size(); ++i) {
        const auto& s = a.loudspeakers[i];
        const auto& t = b.loudspeakers[i];
        EXPECT_TRUE(sameBits(s.azimuth, t.azimuth) && sameBits(s.elevation, t.elevation) && sameBits(s.radius, t.radius) &&
                    sameBits(s.gain, t.gain))
            << a.name << " loudspeaker " << i + 1;
        EXPECT_EQ(s.imaginary, t.imaginary);
        EXPECT_EQ(s.channel, t.channel);
    }
}

fs::path scratch(const std::string& name) {
    const fs::path dir = fs::temp_directory_path() / "orva_layout_tests";
    fs::create_directories(dir);
    return dir / name;
}

// Numbers whose shortest decimal form is long, tiny, negative zero: text must keep them all.
layout::Layout awkwardLayout() {
    layout::Layout l;
    l.name = "Awkward \"quoted\" ünïcode";
    const double values[][4] = {{0.1, -0.0, 1.0 / 3.0, 0.7071067811865476},
                                {-179.99999999999997, 89.99999999999999, 1e-300, 1e-5},
                                {123.45678901234568, -45.000000000000007, 999.9999999999999, 0.0},
                                {-0.0, 0.0, 5.0, 100.0}};
    int channel = 64;
    for (const auto& v : values) {
        layout::Loudspeaker s;
        s.azimuth = v[0];
        s.elevation = v[1];
        s.radius = v[2];
        s.gain = v[3];
        s.channel = channel--;
        l.loudspeakers.push_back(s);
    }
    l.loudspeakers[1].imaginary = true;
    return l;
}

TEST(LayoutFile, ExportThenImportKeepsEveryBit) {
    std::vector<layout::Layout> layouts{awkwardLayout()};
    for (int i = 0; i < layout::presetCount(); ++i)
        if (layout::preset(i).minimumReal >= layout::kMinRealLoudspeakers) layouts.push_back(layout::preset(i).layout);
    for (const auto& original : layouts) {
        const layout::ReadResult read = layout::layoutFromJson(layout::layoutToJson(original));
        ASSERT_EQ(read.error, "") << original.name;
        expectSameBits(original, read.layout);
    }
    // Through a file on disk too.
    const fs::path file = scratch("awkward.json");
    ASSERT_EQ(layout::writeLayoutFile(awkwardLayout(), file.string()), "");
    const layout::ReadResult read = layout::readLayoutFile(file.string());
    ASSERT_EQ(read.error, "");
    expectSameBits(awkwardLayout(), read.layout);
}

std::string speaker(const std::string& az, const std::string& el, int channel, const std::string& extra = "",
                    const std::string& imaginary = "false") {
    return "{\"Azimuth\": " + az + ", \"Elevation\": " + el + ", \"Radius\": 1.5, \"IsImaginary\": " + imaginary +
           ", \"Channel\": " + std::to_string(channel) + ", \"Gain\": 1.0" + extra + "}";
}

std::string file(const std::string& speakers) {
    return "{\"Name\": \"t\", \"Description\": \"x\", \"LoudspeakerLayout\": {\"Name\": \"t\", \"Loudspeakers\": [" +
           speakers + "]}}";
}

std::string three(int c1 = 1, int c2 = 2, int c3 = 3) {
    return speaker("0", "0", c1) + "," + speaker("120", "0", c2) + "," + speaker("-120", "0", c3);
}

TEST(LayoutFile, BadFilesAreNamed) {
    std::string many;
    for (int i = 0; i < 65; ++i) many += (i ? "," : "") + speaker(std::to_string(i * 5), "0", i + 1);
    const struct {
        const char* what;
        std::string text;
        const char* message;
    } cases[] = {
        {"not JSON", "Azimuth = 30", "not JSON"},
        {"cut short", file(three()).substr(0, 60), "not JSON"},
        {"empty", "", "not JSON"},
        {"NaN literal", file(speaker("NaN", "0", 1) + "," + three(2, 3, 4)), "not JSON"},
        {"a list at the top", "[1, 2, 3]", "top level"},
        {"no layout", "{\"Loudspeakers\": []}", "no \"LoudspeakerLayout\""},
        {"no loudspeakers", "{\"LoudspeakerLayout\": {\"Name\": \"x\"}}", "no \"Loudspeakers\""},
        {"loudspeaker not an object", file("3, 4, 5"), "loudspeaker 1 is not a JSON object"},
        {"missing azimuth", file("{\"Elevation\": 0, \"Radius\": 1, \"IsImaginary\": false, \"Channel\": 1, \"Gain\": 1},"
                                 + three(2, 3, 4)),
         "loudspeaker 1: \"Azimuth\" is missing"},
        {"missing IsImaginary",
         file(three() + ",{\"Azimuth\": 0, \"Elevation\": 90, \"Radius\": 1, \"Channel\": 4, \"Gain\": 1}"),
         "loudspeaker 4: \"IsImaginary\" is missing"},
        {"string elevation", file(three() + "," + speaker("0", "\"high\"", 4)), "loudspeaker 4: \"Elevation\" must be a number"},
        {"null gain",
         file("{\"Azimuth\": 0, \"Elevation\": 0, \"Radius\": 1, \"IsImaginary\": false, \"Channel\": 1, \"Gain\": null},"
              + three(2, 3, 4)),
         "loudspeaker 1: \"Gain\" must be a number"},
        {"string IsImaginary", file(three() + "," + speaker("0", "90", 4, "", "\"no\"")), "\"IsImaginary\" must be true or false"},
        {"fractional channel",
         file(three() + ",{\"Azimuth\": 0, \"Elevation\": 90, \"Radius\": 1, \"IsImaginary\": false, \"Channel\": 4.5, \"Gain\": 1}"),
         "\"Channel\" must be a whole number"},
        {"duplicate channels", file(three(1, 2, 2)), "loudspeaker 3: channel 2 is used twice"},
        {"channel above 64", file(three(1, 2, 65)), "channel 65 is outside 1 to 64"},
        {"channel 0", file(three(0, 1, 2)), "channel 0 is outside 1 to 64"},
        {"huge channel",
         file(three() + ",{\"Azimuth\": 0, \"Elevation\": 90, \"Radius\": 1, \"IsImaginary\": false, \"Channel\": 1e300, \"Gain\": 1}"),
         "loudspeaker 4: channel 1e+300 is outside 1 to 64"},
        {"two real loudspeakers", file(speaker("30", "0", 1) + "," + speaker("-30", "0", 2) + "," + speaker("180", "0", 3, "", "true")),
         "2 real loudspeakers; at least 3"},
        {"65 loudspeakers", file(many), "65 loudspeakers; at most 64"},
        {"elevation out of range", file(three() + "," + speaker("0", "91", 4)), "elevation must lie between"},
        {"negative radius",
         file(three() + ",{\"Azimuth\": 0, \"Elevation\": 90, \"Radius\": -1, \"IsImaginary\": false, \"Channel\": 4, \"Gain\": 1}"),
         "loudspeaker 4: radius must be above 0"},
        {"too large a number", file(three() + "," + speaker("1e400", "0", 4)), "not JSON"},
    };
    for (const auto& c : cases) {
        const layout::ReadResult r = layout::layoutFromJson(c.text);
        EXPECT_NE(r.error.find(c.message), std::string::npos) << c.what << ": got \"" << r.error << "\"";
    }
    // And a good file beside them, with members the format allows and the reader skips.
    const layout::ReadResult good = layout::layoutFromJson(file(three() + "," + speaker("0", "90", 4, ", \"Note\": 1")));
    EXPECT_EQ(good.error, "");
    EXPECT_EQ(good.layout.loudspeakers.size(), 4u);
}

TEST(LayoutFile, FilesThatCannotBeReadAreNamed) {
    const fs::path large = scratch("large.json");
    { std::ofstream(large.string()) << "{}"; }
    fs::resize_file(large, 100ull << 20);  // sparse: 100 MB without writing them
    const fs::path folder = scratch("a folder.json");
    fs::create_directories(folder);
    const struct {
        fs::path path;
        const char* message;
    } cases[] = {
        {scratch("does not exist.json"), "there is no such file"},
        {large, "holds 104857600 bytes; a layout file may hold at most"},
        {folder, "it is not a file"},
    };
    for (const auto& c : cases) {
        const layout::ReadResult r = layout::readLayoutFile(c.path.string());
        EXPECT_NE(r.error.find(c.message), std::string::npos) << c.path << ": got \"" << r.error << "\"";
        EXPECT_TRUE(r.layout.loudspeakers.empty());
    }
    EXPECT_NE(layout::writeLayoutFile(awkwardLayout(), (scratch("no such folder") / "x.json").string()), "");
    fs::remove(large);
}

// Every prefix of a good file, and the file with each byte replaced by characters that
// break its syntax or its types, is read without a crash: each either reads (and what it
// reads survives a round trip) or is refused with a message that names the fault.
TEST(LayoutFile, DamagedFilesAreReadOrRefusedNeverMisread) {
    const std::string good = layout::layoutToJson(layout::preset(0).layout);
    auto check = [](const std::string& text) {
        const layout::ReadResult r = layout::layoutFromJson(text);
        if (r.error.empty()) {
            // What was read survives its own round trip.
            const layout::ReadResult again = layout::layoutFromJson(layout::layoutToJson(r.layout));
            EXPECT_EQ(again.error, "") << text;
            EXPECT_TRUE(again.layout == r.layout) << text;
        } else {
            // Messages say what is wrong with the file or which loudspeaker is.
            const bool named = r.error.rfind("the ", 0) == 0 || r.error.rfind("loudspeaker ", 0) == 0 ||
                               r.error.rfind("\"LoudspeakerLayout\"", 0) == 0;
            EXPECT_TRUE(named) << r.error;
        }
    };
    for (size_t n = 0; n < good.size(); ++n) check(good.substr(0, n));
    for (size_t i = 0; i < good.size(); ++i)
        for (const char* replacement : {"\"", "{", "]", "-", "9e999", "\\u0000", "\xff", "null"}) {
            std::string damaged = good;
            damaged.replace(i, 1, replacement);
            check(damaged);
        }
}

}  // namespace
