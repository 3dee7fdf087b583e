// libFuzzer target: the head-tracking OSC decoder on any datagram, and the same bytes as MIDI
// messages for the 14-bit controller decoder. A malformed datagram must leave the orientation
// bit for bit as it was; an accepted one leaves angles in [-180, 180).
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "MidiTracker.h"
#include "OscDecoder.h"

namespace {

bool inRange(const headtrack::Orientation& o) {
    for (double a : {o.yaw, o.pitch, o.roll})
        if (!(a >= -180.0 && a < 180.0)) return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const char* const names[] = {"rotator", "binaural"};
    static const headtrack::OscDecoder decoder(names, 2);
    // An exact-size copy, so a read one past the datagram is caught.
    std::vector<std::uint8_t> copy(data, data + size);
    const headtrack::Orientation start{12.5, -7.25, 100.0};
    headtrack::Orientation o = start;
    const headtrack::OscResult result = decoder.decode(copy.data(), copy.size(), o);
    if (!result.wellFormed && std::memcmp(&o, &start, sizeof o) != 0) __builtin_trap();
    if (!result.wellFormed && result.applied != 0) __builtin_trap();
    if (!inRange(o)) __builtin_trap();
    if (std::memchr(result.lastAddress, 0, sizeof result.lastAddress) == nullptr) __builtin_trap();

    headtrack::MidiTracker tracker;
    headtrack::Orientation midi = start;
    for (std::size_t i = 0; i + 3 <= size; i += 3) tracker.feed(data[i], data[i + 1], data[i + 2], midi);
    if (!inRange(midi)) __builtin_trap();
    return 0;
}
