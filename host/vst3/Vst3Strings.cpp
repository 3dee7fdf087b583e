#include "Vst3Strings.h"

#include <algorithm>
#include <cstring>

namespace {

// The next code point of `text` from `i` (advanced past it); a byte that does not start a
// valid UTF-8 sequence is taken as Latin-1.
char32_t nextCodePoint(const std::string& text, std::size_t& i) {
    const auto byteAt = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byteAt(i);
    const int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    if (length <= 1 || i + std::size_t(length) > text.size()) return ++i, lead;
    char32_t code = lead & (0x7F >> length);
    for (int k = 1; k < length; ++k) {
        if ((byteAt(i + std::size_t(k)) & 0xC0) != 0x80) return ++i, lead;
        code = (code << 6) | (byteAt(i + std::size_t(k)) & 0x3F);
    }
    i += std::size_t(length);
    return code;
}

void appendUtf8(std::string& out, char32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

}  // namespace

void copyUtf16(const std::string& text, vst3::char16* out, std::size_t capacity) {
    if (!out || capacity == 0) return;
    std::size_t used = 0;
    for (std::size_t i = 0; i < text.size();) {
        const char32_t code = nextCodePoint(text, i);
        const std::size_t units = code >= 0x10000 ? 2 : 1;
        if (used + units >= capacity) break;
        if (units == 2) {
            out[used++] = static_cast<vst3::char16>(0xD800 + ((code - 0x10000) >> 10));
            out[used++] = static_cast<vst3::char16>(0xDC00 + ((code - 0x10000) & 0x3FF));
        } else {
            out[used++] = static_cast<vst3::char16>(code);
        }
    }
    out[used] = 0;
}

void copyText(const std::string& text, char* out, std::size_t capacity) {
    if (!out || capacity == 0) return;
    const std::size_t length = std::min(text.size(), capacity - 1);
    std::memcpy(out, text.data(), length);
    out[length] = '\0';
}

std::string fromUtf16(const vst3::char16* text, std::size_t capacity) {
    std::string out;
    for (std::size_t i = 0; text && i < capacity && text[i] != 0; ++i) {
        char32_t code = text[i];
        if (code >= 0xD800 && code < 0xDC00 && i + 1 < capacity && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000)
            code = 0x10000 + ((code - 0xD800) << 10) + (text[++i] - 0xDC00);
        appendUtf8(out, code);
    }
    return out;
}
