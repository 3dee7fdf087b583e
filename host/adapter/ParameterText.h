// Value texts for values the plug-in does not hold, and values for texts a user types, on
// the main thread. VST 2 plug-ins only show their current values, so a second instance (the
// twin, made on first use) is given the live values with the one asked about changed, and
// shows its text; the live instance is never touched.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "EffectInstance.h"

class ParameterText {
public:
    explicit ParameterText(const EffectInstance& live) : live_(live) {}

    bool valueToText(std::int32_t index, double value, std::string& text);
    // The plug-in's own conversion when it has one; else the value whose text is the one
    // typed (a named choice), or, for numeric texts, the value whose number matches it.
    bool textToValue(std::int32_t index, const std::string& text, double& value);

private:
    // The twin with the live values; null when it cannot be created.
    const EffectInstance* mirroredTwin();
    std::string textAt(std::int32_t index, float value) const;
    bool matchName(std::int32_t index, const std::string& text, double& value) const;
    bool matchNumber(std::int32_t index, double wanted, double& value) const;

    const EffectInstance& live_;
    std::unique_ptr<EffectInstance> twin_;
};
