// Where each port of an LV2 build sits: the audio inputs first, then the audio outputs,
// then one control port per parameter in the plug-in's parameter order. The Turtle
// generator and the adapter both number ports this way, so the description and the
// binary always agree.
#pragma once

#include <cstdint>

struct Lv2PortLayout {
    std::uint32_t inputs = 0;
    std::uint32_t outputs = 0;
    std::uint32_t parameters = 0;

    std::uint32_t firstOutput() const { return inputs; }
    std::uint32_t firstControl() const { return inputs + outputs; }
    std::uint32_t count() const { return inputs + outputs + parameters; }
    bool isControl(std::uint32_t port) const { return port >= firstControl() && port < count(); }
    std::uint32_t controlPort(std::int32_t parameter) const {
        return firstControl() + static_cast<std::uint32_t>(parameter);
    }
};

// The state property every LV2 build stores its envelope under: the plug-in's URI with
// this fragment, so a state saved by another plug-in names a key this one never reads.
constexpr const char* kLv2StateFragment = "#state";
