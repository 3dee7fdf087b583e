// The plug-in instance an adapter object presents, with what every adapter keeps beside
// it: each parameter as the plug-in's table describes it (its steps, range and texts) and
// the defaults hosts show.
#pragma once

#include <memory>
#include <vector>

#include "EffectInstance.h"
#include "HostParameters.h"

struct LiveEffect {
    std::unique_ptr<EffectInstance> effect;
    std::vector<HostParameter> params;  // read-only once open: the audio thread reads it
    std::vector<float> defaults;        // host values

    // Creates the instance and the rest; false (and all empty) when it cannot be created.
    bool open();
    void close();
};
