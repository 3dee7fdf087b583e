// orva_encoder: the higher-order encoder with its editor.
#include "EncoderPluginWithEditor.h"
#include "PluginEntry.h"

AudioEffect* createEffectInstance(audioMasterCallback audioMaster) { return new EncoderPluginWithEditor(audioMaster); }
