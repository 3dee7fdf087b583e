/*
 * Parses one OSC datagram into an orientation without allocating. decode hands the bytes to
 * readPacket, which looks at the first byte and goes either to readBundle, recursing into each
 * element with a depth count, or to readMessage. A message's address is classified by addressKind,
 * its big-endian arguments are read by type tag, and accepted values go into a staged copy kept in
 * a Context with the result counters. decode copies the staged orientation back only when the
 * whole packet parses, so earlier messages of a bundle that later proves malformed leave no trace.
 */
#include "OscDecoder.h"

#include <cstring>

namespace headtrack {

namespace {

enum class Kind { None, Ypr, Yaw, Pitch, Roll, Quaternion };

struct Reader {
    const std::uint8_t* data;
    std::size_t size;
};

// OSC stores integers and floats big-endian; this builds the value from four bytes whatever the
// host's byte order.
std::uint32_t bigEndian32(const std::uint8_t* p) {
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | std::uint32_t(p[3]);
}

// The length of the padded OSC string at `offset` (terminator and padding included), or 0
// when it has no terminator inside `size`.
std::size_t paddedString(const std::uint8_t* data, std::size_t size, std::size_t offset) {
    const void* end = std::memchr(data + offset, 0, size - offset);
    if (!end) return 0;
    const std::size_t length = static_cast<std::size_t>(static_cast<const std::uint8_t*>(end) - (data + offset)) + 1;
    // OSC strings are padded with NULs to a multiple of four bytes: "/ypr" is 4 characters plus
    // its terminator, 5 bytes, rounded up to 8.
    const std::size_t padded = (length + 3) & ~std::size_t(3);
    return offset + padded <= size ? padded : 0;
}

bool startsWith(const char* text, const char* prefix, std::size_t& length) {
    length = std::strlen(prefix);
    return std::strncmp(text, prefix, length) == 0;
}

Kind kindOf(const char* leaf) {
    if (std::strcmp(leaf, "ypr") == 0) return Kind::Ypr;
    if (std::strcmp(leaf, "yaw") == 0) return Kind::Yaw;
    if (std::strcmp(leaf, "pitch") == 0) return Kind::Pitch;
    if (std::strcmp(leaf, "roll") == 0) return Kind::Roll;
    if (std::strcmp(leaf, "quaternions") == 0) return Kind::Quaternion;
    return Kind::None;
}

// Yaw, pitch and roll each take one argument through the default branch.
int argumentCount(Kind kind) {
    switch (kind) {
        case Kind::Ypr: return 3;
        case Kind::Quaternion: return 4;
        case Kind::None: return 0;
        default: return 1;
    }
}

}  // namespace

// Null and empty names are skipped, and only the first kMaxNames usable ones are kept; the
// pointers are stored, not the strings.
OscDecoder::OscDecoder(const char* const* ownNames, int nameCount) {
    for (int i = 0; i < nameCount && nameCount_ < kMaxNames; ++i)
        if (ownNames[i] && ownNames[i][0]) names_[nameCount_++] = ownNames[i];
}

namespace {

struct Context {
    const char* const* names;
    int nameCount;
    Orientation staged;
    OscResult result;
};

Kind addressKind(const Context& context, const char* address) {
    if (address[0] != '/') return Kind::None;
    std::size_t length = 0;
    if (startsWith(address, "/SceneRotator/", length)) return kindOf(address + length);
    if (startsWith(address, "/orva/", length)) {
        const char* name = address + length;
        for (int i = 0; i < context.nameCount; ++i) {
            const std::size_t nameLength = std::strlen(context.names[i]);
            // Requiring '/' right after the name keeps "/orva/rotatorX/yaw" from matching the name
            // "rotator".
            if (std::strncmp(name, context.names[i], nameLength) == 0 && name[nameLength] == '/')
                return kindOf(name + nameLength + 1);
        }
        return Kind::None;
    }
    // Any other address is taken bare, so "/ypr" is accepted, while "/foo/ypr" gives None because
    // kindOf must match the whole rest.
    return kindOf(address + 1);
}

// Reads one message occupying all of data[0, size); false when it is malformed.
bool readMessage(Context& context, const std::uint8_t* data, std::size_t size) {
    const std::size_t addressBytes = paddedString(data, size, 0);
    if (addressBytes == 0) return false;
    const char* address = reinterpret_cast<const char*>(data);
    const Kind kind = addressKind(context, address);
    if (kind == Kind::None) return true;  // not ours: its arguments are none of our business
    if (addressBytes == size) return true;  // no type tags: nothing to take
    const std::size_t tagBytes = paddedString(data, size, addressBytes);
    if (tagBytes == 0) return false;
    const char* tags = reinterpret_cast<const char*>(data + addressBytes);
    if (tags[0] != ',') return true;
    const int expected = argumentCount(kind);
    // The tag string's terminator lies inside the padded bytes already checked, so strlen stays in
    // bounds; requiring the count to equal expected also keeps i below the four slots of values.
    const std::size_t tagCount = std::strlen(tags + 1);
    double values[4] = {};
    bool numeric = tagCount == static_cast<std::size_t>(expected);
    std::size_t offset = addressBytes + tagBytes;
    for (std::size_t i = 0; numeric && i < tagCount; ++i) {
        const char tag = tags[1 + i];
        if (tag == 'f' || tag == 'i') {
            // offset never passes size, so this subtraction cannot wrap; a truncated argument
            // makes the whole datagram malformed.
            if (size - offset < 4) return false;
            const std::uint32_t bits = bigEndian32(data + offset);
            if (tag == 'f') {
                float f;
                std::memcpy(&f, &bits, sizeof f);
                values[i] = f;
            } else {
                values[i] = static_cast<std::int32_t>(bits);
            }
            offset += 4;
        } else if (tag == 'd') {
            if (size - offset < 8) return false;
            const std::uint64_t bits = (std::uint64_t(bigEndian32(data + offset)) << 32) | bigEndian32(data + offset + 4);
            std::memcpy(&values[i], &bits, sizeof(double));
            offset += 8;
        } else {
            numeric = false;
        }
    }
    if (!numeric) return true;  // a known address with other arguments: skipped

    // Working on a copy means a rejected value leaves all three angles as they were. A ypr of (10,
    // 20, 40000) fails on the third angle, which is beyond kMaxAngleDegrees, and the valid yaw and
    // pitch are dropped with it.
    Orientation next = context.staged;
    bool ok = true;
    switch (kind) {
        case Kind::Ypr:
            ok = wrapDegrees(values[0], next.yaw) && wrapDegrees(values[1], next.pitch) &&
                 wrapDegrees(values[2], next.roll);
            break;
        case Kind::Yaw: ok = wrapDegrees(values[0], next.yaw); break;
        case Kind::Pitch: ok = wrapDegrees(values[0], next.pitch); break;
        case Kind::Roll: ok = wrapDegrees(values[0], next.roll); break;
        case Kind::Quaternion: ok = quaternionToOrientation(values[0], values[1], values[2], values[3], next); break;
        case Kind::None: ok = false; break;
    }
    if (!ok) return true;
    context.staged = next;
    ++context.result.applied;
    std::size_t copy = std::strlen(address);
    if (copy > kMaxAddressChars) copy = kMaxAddressChars;
    std::memcpy(context.result.lastAddress, address, copy);
    context.result.lastAddress[copy] = '\0';
    return true;
}

bool readPacket(Context& context, const std::uint8_t* data, std::size_t size, int depth);

bool readBundle(Context& context, const std::uint8_t* data, std::size_t size, int depth) {
    // Depth counts enclosing bundles. The top-level packet is depth 0, so bundles at depths 0 to 7
    // are read and one nested inside the eighth is rejected. The 16 bytes are the 8-byte "#bundle"
    // tag and the 8-byte time tag.
    if (depth >= kMaxBundleDepth || size < 16 || std::memcmp(data, "#bundle\0", 8) != 0) return false;
    std::size_t offset = 16;  // tag and time tag (ignored: every message applies at once)
    while (offset < size) {
        if (size - offset < 4) return false;
        const std::uint32_t elementSize = bigEndian32(data + offset);
        offset += 4;
        // A zero, unaligned or overrunning element size breaks the datagram; multiples of four
        // also pass readPacket's alignment check.
        if (elementSize == 0 || elementSize % 4 != 0 || elementSize > size - offset) return false;
        if (!readPacket(context, data + offset, elementSize, depth + 1)) return false;
        offset += elementSize;
    }
    return true;
}

bool readPacket(Context& context, const std::uint8_t* data, std::size_t size, int depth) {
    if (size == 0 || size % 4 != 0) return false;
    if (data[0] == '#') return readBundle(context, data, size, depth);
    if (data[0] == '/') return readMessage(context, data, size);
    return false;
}

}  // namespace

OscResult OscDecoder::decode(const std::uint8_t* data, std::size_t size, Orientation& orientation) const {
    Context context{names_, nameCount_, orientation, {}};
    // A null pointer, an oversized datagram or any structural error returns a default result, with
    // wellFormed false and applied 0, and leaves orientation untouched.
    if (!data || size > kMaxDatagramBytes || !readPacket(context, data, size, 0)) return OscResult{};
    context.result.wellFormed = true;
    orientation = context.staged;
    return context.result;
}

}  // namespace headtrack
