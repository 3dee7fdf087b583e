// The names of all the plug-in's programs. VST 2 plug-ins name only their current program
// unless they answer the indexed query, so a fresh instance is switched through its
// programs and asked each time; the live instance is never touched.
#pragma once

#include <string>
#include <vector>

#include "EffectInstance.h"

// Empty when no instance can be created.
std::vector<std::string> readProgramNames(const EffectInstance& live);
