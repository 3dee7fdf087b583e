// Builds OSC datagrams for the tests: messages with f/i/d/s arguments and bundles.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace osctest {

using Bytes = std::vector<std::uint8_t>;

// Appends the text, its terminating zero, then zeros up to a multiple of 4 bytes. "/ypr" therefore
// takes 8 bytes, since the terminator always needs a byte of its own.
inline void padded(Bytes& out, const std::string& text) {
    for (char c : text) out.push_back(static_cast<std::uint8_t>(c));
    out.push_back(0);
    while (out.size() % 4) out.push_back(0);
}

// Most significant byte first, as OSC numbers are big-endian.
inline void be32(Bytes& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

// f, i and d all carry a double; i is truncated to int32 only when encoded.
struct Arg {
    char tag;
    double number;
    std::string text;
};
inline Arg f(double v) { return {'f', v, {}}; }
inline Arg i(double v) { return {'i', v, {}}; }
inline Arg d(double v) { return {'d', v, {}}; }
inline Arg s(const std::string& v) { return {'s', 0.0, v}; }

// Writes the address, then "," plus one tag per argument, then the arguments: a float's bits, an
// int32, a double's bits as two big-endian words, or any other tag as a padded string.
inline Bytes message(const std::string& address, const std::vector<Arg>& args) {
    Bytes out;
    padded(out, address);
    std::string tags = ",";
    for (const Arg& a : args) tags += a.tag;
    padded(out, tags);
    for (const Arg& a : args) {
        if (a.tag == 'f') {
            const float v = static_cast<float>(a.number);
            std::uint32_t bits;
            std::memcpy(&bits, &v, 4);
            be32(out, bits);
        } else if (a.tag == 'i') {
            be32(out, static_cast<std::uint32_t>(static_cast<std::int32_t>(a.number)));
        } else if (a.tag == 'd') {
            std::uint64_t bits;
            std::memcpy(&bits, &a.number, 8);
            be32(out, static_cast<std::uint32_t>(bits >> 32));
            be32(out, static_cast<std::uint32_t>(bits));
        } else {
            padded(out, a.text);
        }
    }
    return out;
}

// A "#bundle" header and a 64-bit time tag of 0:1, then each element prefixed with its length in
// bytes. Nothing is validated, so tests can corrupt the result afterwards.
inline Bytes bundle(const std::vector<Bytes>& elements) {
    Bytes out;
    padded(out, "#bundle");
    be32(out, 0);
    be32(out, 1);  // time tag "immediately"
    for (const Bytes& e : elements) {
        be32(out, static_cast<std::uint32_t>(e.size()));
        out.insert(out.end(), e.begin(), e.end());
    }
    return out;
}

}  // namespace osctest
