// From a typed text to a parameter's host value, and from a host value to the text shown for
// it, for a parameter known only by its label, its declared steps and its display: `show`
// writes the display text of a host value (without its label) into a buffer of kShownSize
// characters and returns it trimmed. ParameterizedEffect.h answers the adapters' text
// questions through these.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstring>
#include <string_view>

#include "ParameterTable.h"
#include "TypedNumber.h"

namespace typedtext {

constexpr std::size_t kShownSize = 256;  // far beyond any display text
using ShownText = char[kShownSize];

// "display label" (either part alone when the other is empty), cut to `longest` characters
// and NUL-terminated: `out` holds longest + 1.
inline void joinShownAndLabel(std::string_view shown, std::string_view label, std::size_t longest, char* out) {
    std::size_t length = 0;
    auto append = [&](std::string_view part) {
        const std::size_t n = part.size() < longest - length ? part.size() : longest - length;
        std::memcpy(out + length, part.data(), n);
        length += n;
    };
    append(shown);
    if (!shown.empty() && !label.empty()) append(" ");
    append(label);
    out[length] = '\0';
}

// `typed` (trimmed) is `shown` alone, or `shown` followed by the label; never an empty `shown`.
inline bool namesShown(std::string_view typed, std::string_view shown, std::string_view label) {
    if (shown.empty() || !sameText(typed.substr(0, shown.size()), shown)) return false;
    const std::string_view rest = trimmed(typed.substr(typed.size() < shown.size() ? typed.size() : shown.size()));
    return rest.empty() || sameText(rest, label);
}

// The number a display text shows, NaN where it shows none.
template <typename Show>
double shownNumber(Show& show, double value) {
    ShownText text;
    double number = 0.0;
    return numberOf(show(value, text), {}, number) ? number : std::nan("");
}

// A stepped parameter: the step whose display text is typed (with or without the label),
// else the step whose displayed number is nearest the typed one.
template <typename Show>
bool stepOfText(Show& show, std::string_view rowLabel, const HostSteps& steps, std::string_view typed,
                double& value) {
    const std::string_view label = trimmed(rowLabel);
    auto stepValue = [&](std::int32_t n) { return static_cast<double>(steps.last) * n / steps.count; };
    for (std::int32_t n = 0; n <= steps.count; ++n) {
        ShownText text;
        if (namesShown(typed, show(stepValue(n), text), label)) {
            value = stepValue(n);
            return true;
        }
    }
    double wanted = 0.0;
    if (!numberOf(typed, label, wanted)) return false;
    bool found = false;
    double nearest = 0.0;
    for (std::int32_t n = 0; n <= steps.count; ++n) {
        const double distance = std::fabs(shownNumber(show, stepValue(n)) - wanted);
        if (std::isnan(distance) || (found && !(distance < nearest))) continue;
        found = true;
        nearest = distance;
        value = stepValue(n);
    }
    return found;
}

// A continuous parameter: the host value whose displayed number is the typed one, found by
// bisection over the range (every continuous display of the suite is monotonic); a number
// beyond what the range shows is clamped to its end. An end whose text is no number (-oo dB
// at 0) is typed as that word, alone or followed by the label, and is otherwise approached
// from inside.
template <typename Show>
bool numberOfText(Show& show, std::string_view rowLabel, std::string_view typed, double& value) {
    const std::string_view label = trimmed(rowLabel);
    for (double end : {0.0, 1.0}) {
        ShownText text;
        const std::string_view shown = show(end, text);
        double unused = 0.0;
        if (numberOf(shown, {}, unused)) continue;
        if (namesShown(typed, shown, label)) {
            value = end;
            return true;
        }
    }
    double wanted = 0.0;
    if (!numberOf(typed, rowLabel, wanted)) return false;
    double low = 0.0;
    double high = 1.0;
    double lowNumber = shownNumber(show, low);
    double highNumber = shownNumber(show, high);
    for (int k = 40; k >= 1 && std::isnan(lowNumber); --k) lowNumber = shownNumber(show, low = std::ldexp(1.0, -k));
    for (int k = 24; k >= 1 && std::isnan(highNumber); --k)
        highNumber = shownNumber(show, high = 1.0 - std::ldexp(1.0, -k));
    if (std::isnan(lowNumber) || std::isnan(highNumber)) return false;
    const bool rising = highNumber >= lowNumber;
    if ((wanted <= lowNumber) == rising || wanted == lowNumber) {
        value = low;
        return true;
    }
    if ((wanted >= highNumber) == rising) {
        value = high;
        return true;
    }
    for (int step = 0; step < 64 && static_cast<float>(low) != static_cast<float>(high); ++step) {
        const double middle = (low + high) / 2.0;
        const double shown = shownNumber(show, middle);
        if (std::isnan(shown)) break;
        if ((shown < wanted) == rising)
            low = middle;
        else
            high = middle;
    }
    const double lowDistance = std::fabs(shownNumber(show, low) - wanted);
    value = lowDistance < std::fabs(shownNumber(show, high) - wanted) ? low : high;
    return true;
}

// The host value of a typed text (at most `longest` characters before its NUL, else
// refused unread) for a parameter with these steps and label.
template <typename Show>
bool valueOfTyped(Show& show, std::string_view label, const HostSteps& steps, const char* text,
                  std::size_t longest, double& value) {
    if (!text) return false;
    std::size_t length = 0;
    while (length <= longest && text[length] != '\0') ++length;
    if (length > longest) return false;
    const std::string_view typed = trimmed(std::string_view(text, length));
    if (typed.empty()) return false;
    return steps.count > 0 ? stepOfText(show, label, steps, typed, value) : numberOfText(show, label, typed, value);
}

}  // namespace typedtext
