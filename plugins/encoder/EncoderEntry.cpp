// orva_encoder: the higher-order encoder.
#include "EncoderPlugin.h"
#include "PluginEntry.h"

AudioEffect* createEffectInstance(audioMasterCallback audioMaster) { return new EncoderPlugin(audioMaster); }
