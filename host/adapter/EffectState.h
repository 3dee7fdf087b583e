// The plug-in's state as both adapters save it (StateFormat): the current program's number
// and every parameter's value, with the plug-in's chunk when it keeps its programs as
// chunks. Loading selects the saved program first and then sets the values (and chunk), so
// the state's values are what that program holds afterwards: selecting it again, or a host
// that selects it before restoring, ends with the same values.
//
// States of other builds load: a state with fewer values leaves the others at their
// defaults, values past the plug-in's count and a program it lacks are ignored, and each
// value is bounded to its parameter's range. A state is applied only when it decodes
// completely, so a damaged one changes nothing.
#pragma once

#include <vector>

#include "EffectInstance.h"
#include "HostParameters.h"

// What an adapter keeps beside the plug-in and saves with it.
struct AdapterState {
    bool bypassed = false;  // the VST 3 build's bypass
};

// Empty when the plug-in keeps chunks and gives none.
std::vector<unsigned char> saveEffectState(const EffectInstance& effect, const AdapterState& adapter = {});
// `params` describes each of the plug-in's parameters (describeParameters); `adapter`, when
// given, receives the adapter's part of an accepted state.
bool loadEffectState(const EffectInstance& effect, const std::vector<HostParameter>& params,
                     const std::vector<unsigned char>& bytes, AdapterState* adapter = nullptr);
