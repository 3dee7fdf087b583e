#include "EmbeddedBitmaps.h"

#include <zlib.h>

#include <limits>
#include <mutex>
#include <new>
#include <utility>

namespace {
constexpr std::size_t kMaxTables = 64;

struct Inflated {
    const EmbeddedBitmap* entry;
    std::vector<std::uint8_t> bytes;
};

struct Registry {
    std::mutex lock;  // tables register on the loader's thread, editors read on the UI thread
    const EmbeddedBitmap* tables[kMaxTables];
    std::size_t counts[kMaxTables];
    std::size_t used;
    std::vector<Inflated> inflated;
};

// Function-local so that registration from other static initialisers finds it ready.
Registry& registry() {
    static Registry r{};
    return r;
}

const EmbeddedBitmap* findLocked(const Registry& r, int resourceId) {
    // Newest table first, so a later registration of an identifier takes precedence.
    for (std::size_t t = r.used; t-- > 0;)
        for (std::size_t i = 0; i < r.counts[t]; ++i)
            if (r.tables[t][i].resourceId == resourceId) return &r.tables[t][i];
    return nullptr;
}
}  // namespace

bool registerEmbeddedBitmaps(const EmbeddedBitmap* table, std::size_t count) {
    Registry& r = registry();
    std::lock_guard<std::mutex> hold(r.lock);
    if (table && r.used < kMaxTables) {
        r.tables[r.used] = table;
        r.counts[r.used] = count;
        ++r.used;
    }
    return true;
}

void unregisterEmbeddedBitmaps(const EmbeddedBitmap* table) {
    Registry& r = registry();
    std::lock_guard<std::mutex> hold(r.lock);
    for (std::size_t t = 0; t < r.used; ++t) {
        if (r.tables[t] != table) continue;
        const EmbeddedBitmap* end = table + r.counts[t];
        for (std::size_t k = t + 1; k < r.used; ++k) {
            r.tables[k - 1] = r.tables[k];
            r.counts[k - 1] = r.counts[k];
        }
        --r.used;
        for (std::size_t i = r.inflated.size(); i-- > 0;)
            if (r.inflated[i].entry >= table && r.inflated[i].entry < end) r.inflated.erase(r.inflated.begin() + long(i));
        return;
    }
}

const EmbeddedBitmap* findEmbeddedBitmap(int resourceId) {
    Registry& r = registry();
    std::lock_guard<std::mutex> hold(r.lock);
    return findLocked(r, resourceId);
}

const std::uint8_t* embeddedBitmapFile(int resourceId, std::size_t& size) {
    size = 0;
    Registry& r = registry();
    std::lock_guard<std::mutex> hold(r.lock);
    const EmbeddedBitmap* entry = findLocked(r, resourceId);
    if (!entry) return nullptr;
    for (const Inflated& done : r.inflated)
        if (done.entry == entry) {
            size = done.bytes.size();
            return done.bytes.data();
        }
    try {
        Inflated fresh{entry, {}};
        if (!inflateBitmapStream(entry->packed, entry->packedSize, entry->bmpSize, fresh.bytes)) return nullptr;
        r.inflated.push_back(std::move(fresh));
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
    size = r.inflated.back().bytes.size();
    return r.inflated.back().bytes.data();
}

bool inflateBitmapStream(const std::uint8_t* packed, std::size_t packedSize, std::size_t size,
                         std::vector<std::uint8_t>& out) {
    out.clear();
    constexpr std::size_t kLimit = std::numeric_limits<uLong>::max();
    if (!packed || size == 0 || packedSize > kLimit || size > kLimit) return false;
    out.resize(size);
    uLongf written = uLongf(size);
    uLong consumed = uLong(packedSize);
    // uncompress2 refuses a stream that ends early, fails its check or needs more room;
    // a stream that fits but leaves bytes unwritten or unread is refused here.
    const int result = uncompress2(out.data(), &written, packed, &consumed);
    if (result != Z_OK || written != size || consumed != packedSize) {
        out.clear();
        return false;
    }
    return true;
}
