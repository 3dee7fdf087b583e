// Applies a list's parameter value events to the plug-in through its record's setParameter,
// which every plug-in of the suite makes safe to call from the audio thread.
#pragma once

#include "AEffect.h"
#include "ClapCore.h"

void applyParameterEvents(AEffect& record, const clap::InputEvents* events);
