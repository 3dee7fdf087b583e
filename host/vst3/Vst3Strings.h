// Texts between the plug-in's 8-bit strings (UTF-8, or Latin-1 where a byte is not UTF-8)
// and the UTF-16 strings of the VST 3 records.
#pragma once

#include <cstddef>
#include <string>

#include "Vst3Base.h"

// Copies `text` into `out` of `capacity` units, cut at a character boundary and terminated.
void copyUtf16(const std::string& text, vst3::char16* out, std::size_t capacity);
// Copies `text` into `out` of `capacity` bytes, cut and terminated.
void copyText(const std::string& text, char* out, std::size_t capacity);
// The UTF-8 form of a terminated UTF-16 text, reading at most `capacity` units.
std::string fromUtf16(const vst3::char16* text, std::size_t capacity);
