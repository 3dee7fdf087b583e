// The plug-in instance an adapter object presents, with what every adapter keeps beside
// it: the value texts (ParameterText, over a twin instance) and each parameter's value
// right after creation, the defaults hosts show.
#pragma once

#include <memory>
#include <vector>

#include "EffectInstance.h"
#include "ParameterText.h"

struct LiveEffect {
    std::unique_ptr<EffectInstance> effect;
    std::unique_ptr<ParameterText> texts;
    std::vector<float> defaults;

    // Creates the instance and the rest; false (and all empty) when it cannot be created.
    bool open();
    void close();
};
