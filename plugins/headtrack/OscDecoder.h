// A bounded decoder for the OSC datagrams head trackers send. It reads messages and
// (nested) bundles and takes these addresses, each bare, under "/SceneRotator/" and under
// "/orva/<name>/" for each of the names it is given:
//   ypr (yaw, pitch, roll in degrees), yaw, pitch, roll (one angle), quaternions (w x y z).
// Arguments may be tagged f (float32), i (int32) or d (float64); a message needs exactly its
// number of numeric arguments. Other addresses and argument lists are skipped. A datagram
// whose structure is broken anywhere (truncated, a string without its terminator, a bundle
// element that overruns, more than kMaxBundleDepth bundles nested, more than kMaxDatagramBytes)
// changes nothing; values that are NaN, infinite or out of range, and zero quaternions,
// leave the orientation as it was. The decoder neither allocates nor throws.
#pragma once

#include <cstddef>
#include <cstdint>

#include "Orientation.h"

namespace headtrack {

constexpr std::size_t kMaxDatagramBytes = 65536;
constexpr int kMaxBundleDepth = 8;
constexpr std::size_t kMaxAddressChars = 63;

struct OscResult {
    bool wellFormed = false;  // the datagram's structure was valid
    int applied = 0;          // messages that changed the orientation
    // The address of the last applied message, NUL-terminated (cut at kMaxAddressChars).
    char lastAddress[kMaxAddressChars + 1] = {};
};

class OscDecoder {
public:
    // `ownNames` (e.g. "rotator") become the "/orva/<name>/" prefixes; the strings must
    // outlive the decoder. At most kMaxNames are kept.
    static constexpr int kMaxNames = 4;
    OscDecoder(const char* const* ownNames, int nameCount);

    // Decodes one datagram into `orientation`: on success every accepted message is applied in
    // order; when the datagram is malformed `orientation` keeps its value.
    OscResult decode(const std::uint8_t* data, std::size_t size, Orientation& orientation) const;

private:
    const char* names_[kMaxNames] = {};
    int nameCount_ = 0;
};

}  // namespace headtrack
