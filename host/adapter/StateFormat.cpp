#include "StateFormat.h"

#include <cmath>
#include <cstring>

namespace statefmt {
namespace {

// "ORVS", then version, kind, payload size and a checksum of the payload: five 32-bit
// little-endian words.
constexpr unsigned char kMagic[4] = {'O', 'R', 'V', 'S'};
constexpr std::size_t kHeaderBytes = 20;

std::uint32_t checksum(const unsigned char* data, std::size_t size) {
    std::uint32_t hash = 2166136261u;  // FNV-1a
    for (std::size_t i = 0; i < size; ++i) hash = (hash ^ data[i]) * 16777619u;
    return hash;
}

void putWord(std::vector<unsigned char>& out, std::uint32_t word) {
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<unsigned char>(word >> shift));
}

std::uint32_t wordAt(const unsigned char* data) {
    return std::uint32_t(data[0]) | std::uint32_t(data[1]) << 8 | std::uint32_t(data[2]) << 16 |
           std::uint32_t(data[3]) << 24;
}

}  // namespace

std::vector<unsigned char> encode(Kind kind, const unsigned char* payload, std::size_t size) {
    std::vector<unsigned char> out(kMagic, kMagic + 4);
    putWord(out, kVersion);
    putWord(out, static_cast<std::uint32_t>(kind));
    putWord(out, static_cast<std::uint32_t>(size));
    putWord(out, checksum(payload, size));
    out.insert(out.end(), payload, payload + size);
    return out;
}

bool decode(const std::vector<unsigned char>& bytes, Kind& kind, std::vector<unsigned char>& payload) {
    if (bytes.size() < kHeaderBytes || std::memcmp(bytes.data(), kMagic, 4) != 0) return false;
    const unsigned char* header = bytes.data();
    const std::uint32_t kindWord = wordAt(header + 8);
    const std::uint32_t size = wordAt(header + 12);
    if (wordAt(header + 4) != kVersion ||
        (kindWord != std::uint32_t(Kind::Values) && kindWord != std::uint32_t(Kind::Chunk)))
        return false;
    if (bytes.size() - kHeaderBytes != size || checksum(header + kHeaderBytes, size) != wordAt(header + 16))
        return false;
    kind = static_cast<Kind>(kindWord);
    payload.assign(bytes.begin() + kHeaderBytes, bytes.end());
    return true;
}

std::vector<unsigned char> encodeValues(const std::vector<float>& values) {
    std::vector<unsigned char> payload;
    for (float value : values) {
        std::uint32_t bits;
        std::memcpy(&bits, &value, sizeof bits);
        putWord(payload, bits);
    }
    return encode(Kind::Values, payload.data(), payload.size());
}

bool decodeValues(const std::vector<unsigned char>& payload, std::size_t count, std::vector<float>& values) {
    if (payload.size() != 4 * count) return false;
    std::vector<float> decoded(count);
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint32_t bits = wordAt(payload.data() + 4 * i);
        std::memcpy(&decoded[i], &bits, sizeof bits);
        if (!std::isfinite(decoded[i]) || decoded[i] < 0.0f || decoded[i] > 1.0f) return false;
    }
    values.swap(decoded);
    return true;
}

}  // namespace statefmt
