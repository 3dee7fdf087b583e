// orva_binaural: the binaural monitor (host-drawn parameters).
#include "BinauralPlugin.h"
#include "PluginEntry.h"

AudioEffect* createEffectInstance(audioMasterCallback audioMaster) { return new BinauralPlugin(audioMaster); }
