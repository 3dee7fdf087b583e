// orva_convert: the B-format ↔ AmbiX converter (no editor).
#include "ConvertPlugin.h"
#include "PluginEntry.h"

AudioEffect* createEffectInstance(audioMasterCallback audioMaster) { return new ConvertPlugin(audioMaster); }
