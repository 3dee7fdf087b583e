// Layout files: the JSON that loudspeaker users exchange, an object whose
// "LoudspeakerLayout" holds a "Name" and "Loudspeakers", each with "Azimuth", "Elevation",
// "Radius", "IsImaginary", "Channel" and "Gain". Read and written through nlohmann-json.
#pragma once

#include <string>

#include "LoudspeakerLayout.h"

namespace layout {

// Files larger than this are refused before they are read.
constexpr long long kMaxFileBytes = 1 << 20;

struct ReadResult {
    Layout layout;
    std::string error;  // empty on success; then `layout` passed validate()
};

ReadResult layoutFromJson(const std::string& text);
ReadResult readLayoutFile(const std::string& path);

// The layout as a layout file's text; numbers are written so that reading them gives the
// same bits.
std::string layoutToJson(const Layout& layout);
// Empty on success, else why the file could not be written.
std::string writeLayoutFile(const Layout& layout, const std::string& path);

}  // namespace layout
