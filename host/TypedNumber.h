// Reading the texts users type for a value, the same in every locale: a number in the C
// form ("0.5", "-12", "1e3"; never "0,5"), optionally followed by a unit.
#pragma once

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstring>
#include <string_view>
#include <system_error>

namespace typedtext {

inline std::string_view trimmed(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    return text;
}

inline bool sameText(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// The finite number `text` is, with nothing after it but blanks and, when given, `unit`.
inline bool numberOf(std::string_view text, std::string_view unit, double& number) {
    text = trimmed(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return false;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), number);
    if (result.ec != std::errc() || !std::isfinite(number)) return false;
    const std::string_view rest = trimmed(text.substr(static_cast<std::size_t>(result.ptr - text.data())));
    return rest.empty() || (!unit.empty() && sameText(rest, trimmed(unit)));
}

}  // namespace typedtext
