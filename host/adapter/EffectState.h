// The plug-in's state as both adapters save it: its chunk when it keeps its programs as
// chunks, else the current program's parameter values, in the StateFormat envelope. A
// state is applied only when it decodes completely, so a damaged one changes nothing.
#pragma once

#include <vector>

#include "EffectInstance.h"

// Empty when the plug-in gives no chunk.
std::vector<unsigned char> saveEffectState(const EffectInstance& effect);
bool loadEffectState(const EffectInstance& effect, const std::vector<unsigned char>& bytes);
