// Bitmap resources linked into a library as deflated BMP files. The build
// (orva_embed_bitmaps) generates one source per library from its resource scripts; that
// source registers its table at load time. Every backend reads its bitmaps from here.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

struct EmbeddedBitmap {
    int resourceId;
    const std::uint8_t* packed;  // a complete BMP file as one zlib stream
    std::size_t packedSize;
    std::size_t bmpSize;  // the BMP file's size once inflated
};

// Adds a table (kept by pointer until unregistered). Always true.
bool registerEmbeddedBitmaps(const EmbeddedBitmap* table, std::size_t count);
// Removes a table again (a library being unloaded) with the files inflated from it;
// unknown tables are ignored.
void unregisterEmbeddedBitmaps(const EmbeddedBitmap* table);
// The registered entry of that identifier, or null.
const EmbeddedBitmap* findEmbeddedBitmap(int resourceId);

// The BMP file of that identifier: inflated at its first use and kept while its table is
// registered, so an editor pays for a scale's pictures once. Null (size 0) when no table
// holds the identifier or its stream is damaged. [ui-thread]
const std::uint8_t* embeddedBitmapFile(int resourceId, std::size_t& size);

// Inflates one zlib stream that must fill exactly `size` bytes and end where `packed` ends.
// False, with `out` empty, for a truncated, damaged or differently sized stream.
bool inflateBitmapStream(const std::uint8_t* packed, std::size_t packedSize, std::size_t size,
                         std::vector<std::uint8_t>& out);
