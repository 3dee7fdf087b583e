// The plug-in's state as both adapters save it (StateFormat): the current program's number
// and every parameter's value, with the plug-in's chunk when it keeps its programs as
// chunks. Loading selects the saved program first and then sets the values (and chunk), so
// the state's values are what that program holds afterwards: selecting it again, or a host
// that selects it before restoring, ends with the same values.
//
// States of other builds load: a state with fewer values leaves the others at `defaults`,
// values past the plug-in's count and a program it lacks are ignored. A state is applied
// only when it decodes completely, so a damaged one changes nothing.
#pragma once

#include <vector>

#include "EffectInstance.h"

// Empty when the plug-in keeps chunks and gives none.
std::vector<unsigned char> saveEffectState(const EffectInstance& effect);
// `defaults` holds a value for each of the plug-in's parameters.
bool loadEffectState(const EffectInstance& effect, const std::vector<float>& defaults,
                     const std::vector<unsigned char>& bytes);
