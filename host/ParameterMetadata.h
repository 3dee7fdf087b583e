// The suite's own questions about a parameter, asked through the VST 2 dispatcher by the
// suite's format adapters: effVendorSpecific with index kCallIndex, the question in value
// and its record in ptr. Any other caller gets the answer it always got (0).
#pragma once

#include <cstddef>
#include <cstdint>

#include "AEffect.h"

namespace parammeta {

constexpr std::int32_t kCallIndex = fourCharCode('O', 'v', 'P', 'm');
constexpr std::intptr_t kDescribe = fourCharCode('D', 'e', 's', 'c');     // ptr: Description
constexpr std::intptr_t kValueToText = fourCharCode('V', '2', 'T', 'x');  // ptr: ValueText
constexpr std::intptr_t kTextToValue = fourCharCode('T', 'x', '2', 'V');  // ptr: TextValue

// How hosts should present a parameter's values.
enum class Kind : std::int32_t {
    Continuous,  // any host value from 0 to 1
    Steps,       // `steps` + 1 whole steps, shown as numbers
    Choices,     // `steps` + 1 whole steps, each shown by its own name
    Switch,      // two steps, off and on
};

// Step n of a stepped parameter is the VST 2 host value n × last / steps.
struct Description {
    std::int32_t index;  // in: the parameter
    Kind kind;
    std::int32_t steps;   // 0 for a continuous parameter
    double last;          // the host value of the last step (1 for a continuous parameter)
    double defaultValue;  // the host value a new program holds
};

// Texts typed by a user longer than this are refused unread.
constexpr std::size_t kLongestText = 256;

// The display text and the label of host value `value`, as "display label".
struct ValueText {
    std::int32_t index;
    double value;
    char text[kLongestText + 1];
};

// The host value whose text is `text` (NUL-terminated, read up to kLongestText + 1 bytes):
// a step's name or number, or for a continuous parameter the typed number, optionally
// followed by the label; a number beyond what the parameter shows is clamped to its end.
struct TextValue {
    std::int32_t index;
    const char* text;
    double value;
};

}  // namespace parammeta
