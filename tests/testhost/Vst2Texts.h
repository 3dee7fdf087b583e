// Helpers the other formats' bundle tests share when they compare a build with the same
// library's VST 2 build: the VST 2 plug-in's value text as one text, and test noise.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "TestHost.h"

namespace testhost {

// Longer than any text a plug-in writes, so the comparisons see whole texts.
constexpr std::size_t kLongText = 200;

inline std::string trimmed(std::string s) {
    s.erase(0, s.find_first_not_of(' '));
    s.erase(s.find_last_not_of(' ') + 1);
    return s;
}

// The display text and label, as one text ("-1.58 dB").
inline std::string vst2Text(TestHost& vst, std::int32_t index) {
    const std::string display = trimmed(vst.readText(effGetParamDisplay, index, kLongText).text);
    const std::string label = trimmed(vst.readText(effGetParamLabel, index, kLongText).text);
    return label.empty() ? display : display + " " + label;
}

// Deterministic noise in [-0.5, 0.5).
inline std::vector<std::vector<float>> noise(std::uint32_t channels, std::uint32_t frames) {
    std::vector<std::vector<float>> out(channels, std::vector<float>(frames));
    std::uint32_t state = 99;
    for (auto& channel : out)
        for (float& sample : channel) {
            state = state * 1664525u + 1013904223u;
            sample = float(state >> 8) / float(1u << 24) - 0.5f;
        }
    return out;
}

}  // namespace testhost
