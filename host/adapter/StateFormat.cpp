#include "StateFormat.h"

#include <cmath>
#include <cstring>
#include <utility>

namespace statefmt {
namespace {

constexpr unsigned char kMagic[4] = {'O', 'R', 'V', 'S'};
constexpr std::size_t kHeaderBytes = 20;
constexpr std::uint32_t kBypassedFlag = 1;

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

std::vector<unsigned char> envelope(std::uint32_t version, Kind kind, const std::vector<unsigned char>& payload) {
    std::vector<unsigned char> out(kMagic, kMagic + 4);
    putWord(out, version);
    putWord(out, static_cast<std::uint32_t>(kind));
    putWord(out, static_cast<std::uint32_t>(payload.size()));
    putWord(out, checksum(payload.data(), payload.size()));
    out.insert(out.end(), payload.begin(), payload.end());
    return out;
}

// `count` values from `data`; false when one is not a number.
bool readValues(const unsigned char* data, std::size_t count, std::vector<float>& values) {
    values.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint32_t bits = wordAt(data + 4 * i);
        std::memcpy(&values[i], &bits, sizeof bits);
        if (!std::isfinite(values[i])) return false;
    }
    return true;
}

bool decodeVersion1(Kind kind, const unsigned char* payload, std::size_t size, State& state) {
    if (kind == Kind::Chunk) {
        if (size == 0) return false;
        state.chunk.assign(payload, payload + size);
        return true;
    }
    return size % 4 == 0 && readValues(payload, size / 4, state.values);
}

// Sizes are checked against what is left before anything is read or allocated.
bool decodeVersion2(Kind kind, const unsigned char* payload, std::size_t size, State& state) {
    if (size < 8) return false;
    state.hasProgram = true;
    state.program = wordAt(payload);
    const std::uint32_t count = wordAt(payload + 4);
    std::size_t at = 8;
    if (count > (size - at) / 4) return false;
    if (!readValues(payload + at, count, state.values)) return false;
    at += 4 * std::size_t(count);
    if (size - at < 4) return false;
    const std::uint32_t chunkSize = wordAt(payload + at);
    at += 4;
    if (chunkSize > size - at || (kind == Kind::Chunk) != (chunkSize > 0)) return false;
    state.chunk.assign(payload + at, payload + at + chunkSize);
    at += chunkSize;
    if (size - at >= 4) state.bypassed = (wordAt(payload + at) & kBypassedFlag) != 0;
    return true;  // bytes after the flags belong to later versions
}

}  // namespace

std::vector<unsigned char> encode(const State& state) {
    std::vector<unsigned char> payload;
    payload.reserve(16 + 4 * state.values.size() + state.chunk.size());
    putWord(payload, state.program);
    putWord(payload, static_cast<std::uint32_t>(state.values.size()));
    for (float value : state.values) {
        std::uint32_t bits;
        std::memcpy(&bits, &value, sizeof bits);
        putWord(payload, bits);
    }
    putWord(payload, static_cast<std::uint32_t>(state.chunk.size()));
    payload.insert(payload.end(), state.chunk.begin(), state.chunk.end());
    putWord(payload, state.bypassed ? kBypassedFlag : 0);
    return envelope(kVersion, state.chunk.empty() ? Kind::Values : Kind::Chunk, payload);
}

std::vector<unsigned char> encodeVersion1(Kind kind, const std::vector<unsigned char>& payload) {
    return envelope(1, kind, payload);
}

bool decode(const std::vector<unsigned char>& bytes, State& state) {
    if (bytes.size() < kHeaderBytes || std::memcmp(bytes.data(), kMagic, 4) != 0) return false;
    const unsigned char* header = bytes.data();
    const std::uint32_t version = wordAt(header + 4);
    const std::uint32_t kindWord = wordAt(header + 8);
    const std::uint32_t size = wordAt(header + 12);
    if (version == 0 || (kindWord != std::uint32_t(Kind::Values) && kindWord != std::uint32_t(Kind::Chunk)))
        return false;
    if (bytes.size() - kHeaderBytes != size || checksum(header + kHeaderBytes, size) != wordAt(header + 16))
        return false;
    State decoded;
    decoded.kind = static_cast<Kind>(kindWord);
    const unsigned char* payload = header + kHeaderBytes;
    if (!(version == 1 ? decodeVersion1(decoded.kind, payload, size, decoded)
                       : decodeVersion2(decoded.kind, payload, size, decoded)))
        return false;
    state = std::move(decoded);
    return true;
}

}  // namespace statefmt
