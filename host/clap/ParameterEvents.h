// Applies a list's parameter value events to the plug-in through its record's setParameter,
// which every plug-in of the suite makes safe to call from the audio thread.
#pragma once

#include <vector>

#include "AEffect.h"
#include "ClapCore.h"
#include "HostParameters.h"

// `params` describes each of the record's parameters: a value is clamped to its range and
// a step number becomes the plug-in's host value.
void applyParameterEvents(AEffect& record, const std::vector<HostParameter>& params, const clap::InputEvents* events);
