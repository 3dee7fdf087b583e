// orva_rotator: the higher-order rotator.
#include "PluginEntry.h"
#include "RotatorPlugin.h"

AudioEffect* createEffectInstance(audioMasterCallback audioMaster) { return new RotatorPlugin(audioMaster); }
