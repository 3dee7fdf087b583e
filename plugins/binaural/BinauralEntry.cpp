// orva_binaural: the binaural monitor with its editor.
#include "BinauralPluginWithEditor.h"
#include "PluginEntry.h"

AudioEffect* createEffectInstance(audioMasterCallback audioMaster) { return new BinauralPluginWithEditor(audioMaster); }
