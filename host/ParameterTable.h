// How a plug-in declares its parameters: one row per parameter, in host index order,
// holding everything that would otherwise live in lists that must agree: name, label,
// display kind, value range, what a new program holds, where a program keeps the value and
// when selecting a program replays it (by default the row's own index, for both). ParameterizedEffect.h answers the host from it.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>

// The program slot of a parameter that programs do not store (a display of values derived
// from others): it has no live value either, reads 0.0 and ignores setParameter.
constexpr std::int32_t kNotStored = -1;

// How the host's value v (0 to 1) becomes the value the plug-in stores and works with:
// scale × v, or for whole steps v × scale in double rounded to the nearest whole number
// (ties to even), kept in programs as an int32. The host reads stored / scale back. A scale
// of 1 keeps the host's value as it is, to the bit.
struct ValueRange {
    float scale;
    bool wholeSteps;
};

constexpr ValueRange kHostRange{1.0f, false};

// A whole step beyond this bound (or NaN) is stored as kNoStep, a number no step names.
constexpr double kStepBound = 1e9;
constexpr std::int32_t kNoStep = -1;

// How hosts of the other formats are told to present a parameter: continuous, or `count`
// + 1 whole steps where step n is the host value n × last / count, which the plug-in's own
// code (its value range, or its reading of the host value) takes to step n. Steps are
// named choices when the display kind names each step, a switch when they are off and on.
enum class StepNames : std::int32_t { None, Named, Switch };

struct HostSteps {
    std::int32_t count;
    StepNames names;
    float last;
};

constexpr HostSteps kContinuous{0, StepNames::None, 1.0f};
constexpr HostSteps kSwitch{1, StepNames::Switch, 1.0f};
constexpr HostSteps namedSteps(std::int32_t count) { return {count, StepNames::Named, 1.0f}; }
constexpr HostSteps numberedSteps(std::int32_t count, float last = 1.0f) { return {count, StepNames::None, last}; }

// The program slot and replay position of a row that leaves them to its place in the table:
// the row's index (the index in the table the plug-in hands its base).
constexpr std::int32_t kAtRow = -2;

// A row that gives only name, label, display, default and optionally range and steps keeps
// its value at its own index's slot and is replayed at its own index's turn; a row whose
// slot or turn differs gives both after the default.
template <typename Display>
struct ParameterRow {
    const char* name;
    const char* label;
    Display display;              // how the plug-in makes the display text from the stored value
    float defaultValue;           // the stored value a new program holds, in the range's units
    std::int32_t programSlot;     // the value's 4-byte cell in the program record, kNotStored or kAtRow
    std::int32_t replayPosition;  // when selecting a program sends this parameter, 0 first; or kAtRow
    ValueRange range;
    HostSteps steps;

    constexpr ParameterRow(const char* name, const char* label, Display display, float defaultValue,
                           ValueRange range = kHostRange, HostSteps steps = kContinuous)
        : ParameterRow(name, label, display, defaultValue, kAtRow, kAtRow, range, steps) {}
    constexpr ParameterRow(const char* name, const char* label, Display display, float defaultValue,
                           std::int32_t programSlot, std::int32_t replayPosition, ValueRange range = kHostRange,
                           HostSteps steps = kContinuous)
        : name(name),
          label(label),
          display(display),
          defaultValue(defaultValue),
          programSlot(programSlot),
          replayPosition(replayPosition),
          range(range),
          steps(steps) {}

    // The slot and the replay position of this row when it stands at `index`.
    constexpr std::int32_t slotAt(std::int32_t index) const { return programSlot == kAtRow ? index : programSlot; }
    constexpr std::int32_t positionAt(std::int32_t index) const {
        return replayPosition == kAtRow ? index : replayPosition;
    }
};

// The stored value of host value `value`. A whole step goes through int32 (so −0 becomes
// 0) into a float32, which holds it exactly while the scale is a power of two: a step of
// magnitude 2^24 or more is then a float times that power.
inline float storedValueOf(const ValueRange& range, float value) {
    if (range.wholeSteps) {
        const double step = std::nearbyint(static_cast<double>(value) * static_cast<double>(range.scale));
        const bool named = step >= -kStepBound && step <= kStepBound;
        return static_cast<float>(named ? static_cast<std::int32_t>(step) : kNoStep);
    }
    return range.scale == 1.0f ? value : range.scale * value;
}

// The host value of stored value `stored`.
inline float hostValueOf(const ValueRange& range, float stored) {
    if (range.wholeSteps) return static_cast<float>(static_cast<double>(stored) / static_cast<double>(range.scale));
    return range.scale == 1.0f ? stored : stored / range.scale;
}

constexpr bool isPowerOfTwo(float scale) {
    if (!(scale > 0.0f)) return false;
    while (scale > 1.0f) scale /= 2.0f;
    while (scale < 1.0f) scale *= 2.0f;
    return scale == 1.0f;
}

// True when the `count` rows use every replay position from 0 to count − 1 once, every
// program slot below `slotCount` at most once, whole steps a power-of-two scale and
// declare them to hosts. A plug-in that shows the host part of its
// table (the effect panner) checks that part too.
template <typename Display>
constexpr bool isConsistent(const ParameterRow<Display>* rows, std::int32_t count, std::int32_t slotCount) {
    for (std::int32_t i = 0; i < count; ++i) {
        const std::int32_t position = rows[i].positionAt(i);
        const std::int32_t slot = rows[i].slotAt(i);
        if (position < 0 || position >= count) return false;
        if (slot != kNotStored && (slot < 0 || slot >= slotCount)) return false;
        if (rows[i].range.wholeSteps && !isPowerOfTwo(rows[i].range.scale)) return false;
        // A whole-step range shows its steps; declared steps cover a positive span.
        if (rows[i].range.wholeSteps &&
            (rows[i].steps.count != static_cast<std::int32_t>(rows[i].range.scale) || rows[i].steps.last != 1.0f))
            return false;
        if (rows[i].steps.count < 0 || !(rows[i].steps.last > 0.0f)) return false;
        if (rows[i].steps.names == StepNames::Switch && rows[i].steps.count != 1) return false;
        for (std::int32_t j = 0; j < i; ++j) {
            if (rows[j].positionAt(j) == position) return false;
            if (slot != kNotStored && rows[j].slotAt(j) == slot) return false;
        }
    }
    return true;
}

template <typename Display, std::size_t N>
constexpr bool isConsistent(const ParameterRow<Display> (&table)[N], std::int32_t slotCount) {
    return isConsistent(table, static_cast<std::int32_t>(N), slotCount);
}
