/*
 * Turns layout-file text into a Layout and back, and reads and writes such files by path.
 * readLayoutFile checks the path and the size, reads the whole file as bytes and passes it to
 * layoutFromJson. layoutFromJson walks the JSON from the top down, stops at the first problem and
 * leaves a message in ReadResult::error. The layout it builds is then checked by validate().
 * layoutToJson and writeLayoutFile go the other way, writing every loudspeaker member that the
 * reader requires.
 */
#include "LayoutJson.h"

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

namespace layout {

namespace {

using Json = nlohmann::json;

// The member `key` of loudspeaker `which` as a number, or a message in `error`.
bool readNumber(const Json& speaker, const char* key, const std::string& which, double& out, std::string& error) {
    // Shared by the five numeric members. On failure `out` is left unchanged and `error` names
    // both the loudspeaker and the key, so the caller can return at once.
    const auto it = speaker.find(key);
    if (it == speaker.end()) {
        error = which + ": \"" + key + "\" is missing";
        return false;
    }
    if (!it->is_number()) {
        error = which + ": \"" + key + "\" must be a number, not " + it->type_name();
        return false;
    }
    out = it->get<double>();
    return true;
}

// Formats a number the way nlohmann-json dumps it, for use inside error messages.
std::string numberText(double value) { return Json(value).dump(); }

}  // namespace

ReadResult layoutFromJson(const std::string& text) {
    ReadResult result;
    // Parses without exceptions: malformed text gives a discarded value instead of throwing, and
    // that value becomes the message below. An empty file ends up here too.
    const Json root = Json::parse(text, nullptr, false);
    if (root.is_discarded()) {
        result.error = "the file is not JSON";
        return result;
    }
    if (!root.is_object()) {
        result.error = "the file's top level is not a JSON object";
        return result;
    }
    const auto top = root.find("LoudspeakerLayout");
    if (top == root.end() || !top->is_object()) {
        result.error = "the file has no \"LoudspeakerLayout\" object";
        return result;
    }
    const auto name = top->find("Name");
    // The name is optional. A missing or non-string name leaves the layout's name empty.
    if (name != top->end() && name->is_string()) result.layout.name = name->get<std::string>();
    const auto list = top->find("Loudspeakers");
    if (list == top->end() || !list->is_array()) {
        result.error = "\"LoudspeakerLayout\" has no \"Loudspeakers\" list";
        return result;
    }
    // The list is refused before any entry is read, so an oversized list costs no work per
    // loudspeaker. validate() repeats this check for layouts built elsewhere.
    if (list->size() > static_cast<size_t>(kMaxLoudspeakers)) {
        result.error = "the layout has " + std::to_string(list->size()) + " loudspeakers; at most " +
                       std::to_string(kMaxLoudspeakers) + " are supported";
        return result;
    }
    for (size_t i = 0; i < list->size(); ++i) {
        const Json& entry = (*list)[i];
        // Messages count loudspeakers from 1, as the user does: the third entry is "loudspeaker
        // 3".
        const std::string which = "loudspeaker " + std::to_string(i + 1);
        if (!entry.is_object()) {
            result.error = which + " is not a JSON object";
            return result;
        }
        Loudspeaker s;
        double channel = 0.0;
        // The || chain stops at the first missing or non-numeric member, whose message readNumber
        // has already stored.
        if (!readNumber(entry, "Azimuth", which, s.azimuth, result.error) ||
            !readNumber(entry, "Elevation", which, s.elevation, result.error) ||
            !readNumber(entry, "Radius", which, s.radius, result.error) ||
            !readNumber(entry, "Gain", which, s.gain, result.error) ||
            !readNumber(entry, "Channel", which, channel, result.error))
            return result;
        const auto imaginary = entry.find("IsImaginary");
        if (imaginary == entry.end()) {
            result.error = which + ": \"IsImaginary\" is missing";
            return result;
        }
        if (!imaginary->is_boolean()) {
            result.error = which + ": \"IsImaginary\" must be true or false, not " + std::string(imaginary->type_name());
            return result;
        }
        s.imaginary = imaginary->get<bool>();
        // Channel is read as a double, so a value like 2.5 is refused here rather than cut down to
        // 2 by the cast below.
        if (std::floor(channel) != channel) {
            result.error = which + ": \"Channel\" must be a whole number";
            return result;
        }
        // Keeps the cast to int within range for any finite JSON number. The 1-to-kMaxChannels
        // rule and the duplicate check for real loudspeakers are left to validate() at the end.
        if (channel < -1e6 || channel > 1e6) {
            result.error = which + ": channel " + numberText(channel) + " is outside 1 to " + std::to_string(kMaxChannels);
            return result;
        }
        s.channel = static_cast<int>(channel);
        result.layout.loudspeakers.push_back(s);
    }
    // Even when validation fails, the parsed loudspeakers stay in result.layout, so callers look
    // at error first.
    result.error = validate(result.layout);
    return result;
}

ReadResult readLayoutFile(const std::string& path) {
    namespace fs = std::filesystem;
    ReadResult result;
    // Paths are UTF-8 on every platform.
    const fs::path file = fs::u8path(path);
    // With the error_code overload, a failed status query does not throw. Its status then fails
    // exists() below, so it is reported as a missing file.
    std::error_code ec;
    const fs::file_status status = fs::status(file, ec);
    if (!fs::exists(status)) {
        result.error = "cannot open " + path + ": there is no such file";
        return result;
    }
    if (!fs::is_regular_file(status)) {
        result.error = "cannot read " + path + ": it is not a file";
        return result;
    }
    const std::uintmax_t size = fs::file_size(file, ec);
    if (ec) {
        result.error = "cannot read " + path;
        return result;
    }
    // Checked before the string is allocated, so the buffer never exceeds kMaxFileBytes (1,048,576
    // bytes).
    if (size > static_cast<std::uintmax_t>(kMaxFileBytes)) {
        result.error = path + " holds " + std::to_string(size) + " bytes; a layout file may hold at most " +
                       std::to_string(kMaxFileBytes) + " bytes";
        return result;
    }
    std::ifstream in(file, std::ios::binary);
    std::string text(static_cast<size_t>(size), '\0');
    // A zero-byte file skips the read, and its empty text then fails parsing as "not JSON".
    if (!in || (size > 0 && !in.read(&text[0], static_cast<std::streamsize>(size)))) {
        result.error = "cannot read " + path;
        return result;
    }
    return layoutFromJson(text);
}

std::string layoutToJson(const Layout& layout) {
    Json speakers = Json::array();
    for (const Loudspeaker& s : layout.loudspeakers)
        speakers.push_back({{"Azimuth", s.azimuth},
                            {"Elevation", s.elevation},
                            {"Radius", s.radius},
                            {"IsImaginary", s.imaginary},
                            {"Channel", s.channel},
                            {"Gain", s.gain}});
    Json root;
    // The name is written both at the top level and inside LoudspeakerLayout, but layoutFromJson
    // reads only the inner one.
    root["Name"] = layout.name;
    root["LoudspeakerLayout"] = {{"Name", layout.name}, {"Loudspeakers", speakers}};
    // Replaces what is not UTF-8 rather than refusing to write the file.
    return root.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

std::string writeLayoutFile(const Layout& layout, const std::string& path) {
    const std::string text = layoutToJson(layout);
    std::ofstream out(std::filesystem::u8path(path), std::ios::binary | std::ios::trunc);
    if (!out) return "cannot write " + path;
    out << text;
    // Closing flushes the stream, so a write that fails only on the flush is caught by the second
    // check.
    out.close();
    if (!out) return "cannot write " + path;
    return {};
}

}  // namespace layout
