// Each parameter as the plug-in's table describes it to hosts (ParameterMetadata.h), read
// once when the instance opens, and the conversions the formats need from it. Values here
// are the VST 2 host values the plug-in takes; a CLAP value is the step number for a
// stepped parameter (CLAP steps are whole numbers) and the host value otherwise; a VST 3
// normalised value is the host value over the last step's (n / steps for step n).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "EffectInstance.h"
#include "ParameterMetadata.h"

struct HostParameter {
    parammeta::Kind kind = parammeta::Kind::Continuous;
    std::int32_t steps = 0;
    double last = 1.0;
    double defaultValue = 0.0;

    bool stepped() const { return steps > 0; }
    // The CLAP range: 0 to the step count, or 0 to 1.
    double clapMax() const { return stepped() ? steps : 1.0; }
    double clapValueOf(double hostValue) const;
    // [thread-safe] NaN is no value (false); others are clamped to the range.
    bool hostValueOfClap(double clapValue, float& hostValue) const;
    double normalizedOf(double hostValue) const;
    bool hostValueOfNormalized(double normalized, float& hostValue) const;
};

// The description of every parameter; a plug-in that gives none (not of this suite's table)
// gets continuous parameters with its creation values as defaults.
std::vector<HostParameter> describeParameters(const EffectInstance& effect);

// The plug-in's text of host value `value` ("display label"); false for NaN or a bad index.
bool textOfHostValue(const EffectInstance& effect, std::int32_t index, double value, std::string& text);
// The host value of a typed text through the plug-in's table; false when it names none.
bool hostValueOfText(const EffectInstance& effect, std::int32_t index, const std::string& text, double& value);
