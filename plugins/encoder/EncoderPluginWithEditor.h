// The higher-order encoder with its editor, which follows every parameter change.
#pragma once

#include "EncoderEditor.h"
#include "EncoderPlugin.h"
#include "WithEditor.h"

class EncoderPluginWithEditor : public WithEditor<EncoderPlugin, EncoderEditor> {
public:
    // The plain plug-in's own unique ID: the editor adds nothing a host tells apart.
    explicit EncoderPluginWithEditor(audioMasterCallback audioMaster)
        : WithEditor(fourCharCode('O', 'V', 'h', 'e'), audioMaster) {}
};
