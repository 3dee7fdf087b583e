// The bytes of a saved VST 3 or CLAP state: a versioned envelope around the current
// program's number, its parameter values and, for a plug-in that keeps its programs as
// chunks, its own chunk. Decoding checks every field, so damaged or foreign data is
// recognised before anything is applied.
//
// Envelope: "ORVS", then version, kind, payload size and an FNV-1a checksum of the payload,
// five 32-bit little-endian words. Payloads by version:
//   1  Values: one float32 per parameter. Chunk: the plug-in's chunk.
//   2  program number, value count N, N float32 values, chunk size, chunk bytes (none for
//      Values), then optionally a word of adapter flags (bit 0: the VST 3 build's bypass;
//      absent means none). Later versions keep this layout and only append, so a reader
//      takes the fields it knows and ignores the rest.
// The value count is the saving plug-in's: a build with more or fewer parameters reads it.
// Values are the plug-in's host values, which may pass 1 (a whole-step choice); the loader
// bounds each to its parameter's range.
#pragma once

#include <cstdint>
#include <vector>

namespace statefmt {

enum class Kind : std::uint32_t { Values = 1, Chunk = 2 };
constexpr std::uint32_t kVersion = 2;
// Larger than any state the suite writes; a longer stream is not a state of ours.
constexpr std::uint64_t kMaxBytes = 1u << 20;

struct State {
    Kind kind = Kind::Values;
    bool hasProgram = false;  // version 1 states name no program
    std::uint32_t program = 0;
    std::vector<float> values;  // each finite; empty in a version 1 chunk
    std::vector<unsigned char> chunk;  // non-empty exactly for Kind::Chunk
    bool bypassed = false;             // the adapter's own bypass, where it has one
};

// The envelope of `state` at kVersion.
std::vector<unsigned char> encode(const State& state);
// True when `bytes` is one complete, intact envelope of a known kind whose payload holds
// its fields completely and only finite values; fills `state`.
bool decode(const std::vector<unsigned char>& bytes, State& state);

// A version 1 envelope as earlier builds wrote it, for tests of reading old states.
std::vector<unsigned char> encodeVersion1(Kind kind, const std::vector<unsigned char>& payload);

}  // namespace statefmt
