// A parameter's steps as the plug-in's table describes them to the suite's adapters (the
// vendor query of host/ParameterMetadata.h), asked of the VST 2 build: what a test needs to
// turn a VST 2 host value into the value another format carries.
#pragma once

#include "ParameterMetadata.h"
#include "TestHost.h"

namespace testhost {

inline parammeta::Description describedParameter(TestHost& vst, std::int32_t index) {
    parammeta::Description d{};
    d.index = index;
    if (vst.dispatch(effVendorSpecific, parammeta::kCallIndex, parammeta::kDescribe, &d) != 1) d.steps = -1;
    return d;
}

// Steps per unit of VST 2 host value: a stepped parameter's CLAP value is its step number.
inline double clapStepsPerHostUnit(TestHost& vst, std::int32_t index) {
    const parammeta::Description d = describedParameter(vst, index);
    return d.steps > 0 ? d.steps / d.last : 1.0;
}

}  // namespace testhost
