#include "HostParameters.h"

#include <cmath>

namespace {

double clamped(double value, double high) { return value < 0.0 ? 0.0 : (value > high ? high : value); }

// Step count over the last step's host value: 1 when steps are the host values themselves.
double stepFactor(const HostParameter& p) { return p.stepped() ? p.steps / p.last : 1.0; }

// A step's host value is a float (n / 7 for the decoder's layouts), so `steps` × its
// fraction of the range is the step number n only to within float rounding: it reads as n.
double snappedStep(double stepUnits, std::int32_t steps) {
    const double step = std::nearbyint(stepUnits);
    return std::fabs(stepUnits - step) <= 1e-6 * steps ? step : stepUnits;
}

}  // namespace

double HostParameter::clapValueOf(double hostValue) const {
    const double factor = stepFactor(*this);
    return factor == 1.0 ? hostValue : snappedStep(hostValue * factor, steps);
}

bool HostParameter::hostValueOfClap(double clapValue, float& hostValue) const {
    if (std::isnan(clapValue)) return false;
    const double factor = stepFactor(*this);
    const double value = clamped(clapValue, clapMax());
    hostValue = static_cast<float>(factor == 1.0 ? value : value / factor);
    return true;
}

double HostParameter::normalizedOf(double hostValue) const {
    if (!stepped() || stepFactor(*this) == 1.0) return last == 1.0 ? hostValue : hostValue / last;
    return snappedStep(hostValue / last * steps, steps) / steps;
}

bool HostParameter::hostValueOfNormalized(double normalized, float& hostValue) const {
    if (std::isnan(normalized)) return false;
    const double value = clamped(normalized, 1.0);
    hostValue = static_cast<float>(last == 1.0 ? value : value * last);
    return true;
}

std::vector<HostParameter> describeParameters(const EffectInstance& effect) {
    std::vector<HostParameter> params(static_cast<std::size_t>(effect.record().numParams));
    for (std::size_t i = 0; i < params.size(); ++i) {
        HostParameter& p = params[i];
        parammeta::Description d{};
        d.index = static_cast<std::int32_t>(i);
        const bool described = effect.dispatch(effVendorSpecific, parammeta::kCallIndex, parammeta::kDescribe, &d) == 1;
        if (described && d.steps >= 0 && d.last > 0.0 && std::isfinite(d.last) && std::isfinite(d.defaultValue)) {
            p.kind = d.kind;
            p.steps = d.steps;
            p.last = d.last;
            p.defaultValue = d.defaultValue;
        } else {
            p.defaultValue = effect.parameter(d.index);
        }
    }
    return params;
}

bool textOfHostValue(const EffectInstance& effect, std::int32_t index, double value, std::string& text) {
    parammeta::ValueText request{};
    request.index = index;
    request.value = value;
    if (effect.dispatch(effVendorSpecific, parammeta::kCallIndex, parammeta::kValueToText, &request) != 1) return false;
    request.text[parammeta::kLongestText] = '\0';
    text = request.text;
    return true;
}

bool hostValueOfText(const EffectInstance& effect, std::int32_t index, const std::string& text, double& value) {
    if (text.size() > parammeta::kLongestText) return false;
    parammeta::TextValue request{index, text.c_str(), 0.0};
    if (effect.dispatch(effVendorSpecific, parammeta::kCallIndex, parammeta::kTextToValue, &request) != 1) return false;
    value = request.value;
    return std::isfinite(value);
}
