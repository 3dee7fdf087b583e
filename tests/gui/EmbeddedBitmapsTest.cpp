// The deflated bitmap tables: the embedder's streams inflate back to the script's files byte
// for byte (each inflated once), and damaged streams are refused without a read outside
// them or a crash, whether handed to the inflater or registered as a bitmap.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "Bitmap.h"
#include "BmpEncode.h"
#include "EmbeddedBitmaps.h"
#include "Platform.h"

namespace {

std::vector<std::uint8_t> readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct ScriptBitmap {
    int id;
    std::string file;
};

std::vector<ScriptBitmap> scriptBitmaps() {
    std::ifstream in(ORVA_EMBEDDED_RC);
    const std::regex line("^[ \t]*([0-9]+)[ \t]+BITMAP[ \t]+\"([^\"]+)\".*");
    std::vector<ScriptBitmap> found;
    std::string text;
    while (std::getline(in, text)) {
        if (!text.empty() && text.back() == '\r') text.pop_back();
        std::smatch m;
        if (std::regex_match(text, m, line)) found.push_back({std::stoi(m[1].str()), m[2].str()});
    }
    return found;
}

TEST(EmbeddedBitmaps, EveryBitmapOfTheScriptInflatesToItsFileOnce) {
    const std::vector<ScriptBitmap> bitmaps = scriptBitmaps();
    ASSERT_GE(bitmaps.size(), 3u) << ORVA_EMBEDDED_RC;
    std::size_t packedTotal = 0, fileTotal = 0;
    for (const ScriptBitmap& bitmap : bitmaps) {
        SCOPED_TRACE(bitmap.file);
        const std::vector<std::uint8_t> expected = readFile(std::string(ORVA_EMBEDDED_DIR "/") + bitmap.file);
        ASSERT_FALSE(expected.empty());
        const EmbeddedBitmap* entry = findEmbeddedBitmap(bitmap.id);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->bmpSize, expected.size());
        packedTotal += entry->packedSize;
        fileTotal += expected.size();
        std::size_t size = 0;
        const std::uint8_t* file = embeddedBitmapFile(bitmap.id, size);
        ASSERT_NE(file, nullptr);
        ASSERT_EQ(std::vector<std::uint8_t>(file, file + size), expected);
        std::size_t again = 0;
        EXPECT_EQ(embeddedBitmapFile(bitmap.id, again), file) << "inflated a second time";
        EXPECT_EQ(again, size);
    }
    // The art is flat colour and gradients: deflate takes most of it away.
    EXPECT_LT(packedTotal * 4, fileTotal);
}

struct Damage {
    const char* name;
    // makes the stream and the size it claims from an intact stream of a file of `size` bytes
    void (*apply)(std::vector<std::uint8_t>& stream, std::size_t& size);
};

const Damage kDamage[] = {
    {"empty stream", [](std::vector<std::uint8_t>& s, std::size_t&) { s.clear(); }},
    {"header only", [](std::vector<std::uint8_t>& s, std::size_t&) { s.resize(2); }},
    {"cut in half", [](std::vector<std::uint8_t>& s, std::size_t&) { s.resize(s.size() / 2); }},
    {"last byte missing", [](std::vector<std::uint8_t>& s, std::size_t&) { s.pop_back(); }},
    {"bytes after the end", [](std::vector<std::uint8_t>& s, std::size_t&) { s.insert(s.end(), {1, 2, 3}); }},
    {"claims one byte less", [](std::vector<std::uint8_t>&, std::size_t& n) { --n; }},
    {"claims one byte more", [](std::vector<std::uint8_t>&, std::size_t& n) { ++n; }},
    {"claims nothing", [](std::vector<std::uint8_t>&, std::size_t& n) { n = 0; }},
    {"wrong header", [](std::vector<std::uint8_t>& s, std::size_t&) { s[0] ^= 0x0F; }},
    {"a flipped byte inside", [](std::vector<std::uint8_t>& s, std::size_t&) { s[s.size() / 2] ^= 0x55; }},
    {"checksum wrong", [](std::vector<std::uint8_t>& s, std::size_t&) { s.back() ^= 1; }},
    {"garbage", [](std::vector<std::uint8_t>& s, std::size_t&) {
         std::uint32_t x = 12345;
         for (std::uint8_t& b : s) b = std::uint8_t((x = x * 1664525u + 1013904223u) >> 24);
     }},
};

std::vector<std::uint8_t> testFile() {
    RasterImage image(40, 30);
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) image.at(x, y) = std::uint32_t(x * 6 + y * 0x0700 + ((x ^ y) << 16));
    return encodeBmp24(image);
}

TEST(EmbeddedBitmaps, DamagedStreamsAreRefused) {
    const std::vector<std::uint8_t> file = testFile();
    const std::vector<std::uint8_t> intact = deflateBytes(file);
    std::vector<std::uint8_t> out;
    ASSERT_TRUE(inflateBitmapStream(intact.data(), intact.size(), file.size(), out));
    ASSERT_EQ(out, file);
    for (const Damage& damage : kDamage) {
        SCOPED_TRACE(damage.name);
        std::vector<std::uint8_t> stream = intact;
        std::size_t size = file.size();
        damage.apply(stream, size);
        // an exact-size copy, so a read past the stream's end is one the sanitizers see
        const std::unique_ptr<std::uint8_t[]> exact(new std::uint8_t[stream.size() + 1]);
        std::copy(stream.begin(), stream.end(), exact.get());
        out.assign(3, 7);
        EXPECT_FALSE(inflateBitmapStream(stream.empty() ? nullptr : exact.get(), stream.size(), size, out));
        EXPECT_TRUE(out.empty());
    }
}

TEST(EmbeddedBitmaps, ADamagedEntryLoadsAsNoBitmap) {
    const std::vector<std::uint8_t> file = testFile();
    static std::vector<std::uint8_t> stream;
    stream = deflateBytes(file);
    stream.resize(stream.size() - 5);
    static const EmbeddedBitmap table[] = {{7001, stream.data(), stream.size(), file.size()}};
    registerEmbeddedBitmaps(table, 1);
    std::size_t size = 99;
    EXPECT_EQ(embeddedBitmapFile(7001, size), nullptr);
    EXPECT_EQ(size, 0u);
    EXPECT_EQ(platform::loadBitmapResource(7001), nullptr);
    Bitmap* bitmap = new Bitmap(7001);
    EXPECT_EQ(bitmap->getWidth(), 0);
    bitmap->release();
    unregisterEmbeddedBitmaps(table);
    EXPECT_EQ(findEmbeddedBitmap(7001), nullptr);
}

TEST(EmbeddedBitmaps, AnUnregisteredTableTakesItsInflatedFilesAlong) {
    const std::vector<std::uint8_t> file = testFile();
    static std::vector<std::uint8_t> stream;
    stream = deflateBytes(file);
    static const EmbeddedBitmap table[] = {{7002, stream.data(), stream.size(), file.size()}};
    registerEmbeddedBitmaps(table, 1);
    std::size_t size = 0;
    const std::uint8_t* inflated = embeddedBitmapFile(7002, size);
    ASSERT_NE(inflated, nullptr);
    EXPECT_EQ(std::vector<std::uint8_t>(inflated, inflated + size), file);
    unregisterEmbeddedBitmaps(table);
    EXPECT_EQ(embeddedBitmapFile(7002, size), nullptr);
    // registered again, it inflates afresh rather than handing out a file it gave up
    registerEmbeddedBitmaps(table, 1);
    const std::uint8_t* again = embeddedBitmapFile(7002, size);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(std::vector<std::uint8_t>(again, again + size), file);
    unregisterEmbeddedBitmaps(table);
}

}  // namespace
