// The editors' read-out texts: a number with one decimal, bare or in decibels. A read-out
// hands a buffer of 256 bytes.
#pragma once

#include <cstddef>
#include <cstdio>

namespace bformat {

constexpr std::size_t kReadOutTextBytes = 256;

inline void oneDecimalText(double number, char* text) { std::snprintf(text, kReadOutTextBytes, "%.1f", number); }

inline void decibelText(double decibels, char* text) { std::snprintf(text, kReadOutTextBytes, "%.1f dB", decibels); }

}  // namespace bformat
