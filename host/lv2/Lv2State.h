// The state extension: the plug-in's state (EffectState) as one atom:Chunk property.
#pragma once

#include "lv2/state/state.h"

extern const LV2_State_Interface lv2StateInterface;
