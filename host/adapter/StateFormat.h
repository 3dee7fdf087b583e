// The bytes of a saved CLAP state: a versioned envelope around either the plug-in's own
// chunk or the current program's parameter values. Decoding checks every field, so damaged
// or foreign data is recognised before anything is applied.
#pragma once

#include <cstdint>
#include <vector>

namespace statefmt {

enum class Kind : std::uint32_t { Values = 1, Chunk = 2 };
constexpr std::uint32_t kVersion = 1;
// Larger than any chunk the suite writes; a longer stream is not a state of ours.
constexpr std::uint64_t kMaxBytes = 1u << 20;

std::vector<unsigned char> encode(Kind kind, const unsigned char* payload, std::size_t size);
// True when `bytes` is one complete, intact envelope; fills kind and payload.
bool decode(const std::vector<unsigned char>& bytes, Kind& kind, std::vector<unsigned char>& payload);

std::vector<unsigned char> encodeValues(const std::vector<float>& values);
// True when the payload holds exactly `count` values, each finite and within 0..1.
bool decodeValues(const std::vector<unsigned char>& payload, std::size_t count, std::vector<float>& values);

}  // namespace statefmt
