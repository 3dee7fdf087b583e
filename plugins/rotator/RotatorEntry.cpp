// orva_rotator: the higher-order rotator with its editor.
#include "PluginEntry.h"
#include "RotatorPluginWithEditor.h"

AudioEffect* createEffectInstance(audioMasterCallback audioMaster) { return new RotatorPluginWithEditor(audioMaster); }
