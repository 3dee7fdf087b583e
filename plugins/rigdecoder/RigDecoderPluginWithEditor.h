// The rig decoder of the halvane library: the plain rig decoder with its own unique ID and
// the editor, which follows every parameter change (the programs stay chunks).
#pragma once

#include "RigDecoderEditor.h"
#include "RigDecoderPlugin.h"
#include "WithEditor.h"

class RigDecoderPluginWithEditor : public WithEditor<RigDecoderPlugin, RigDecoderEditor> {
public:
    explicit RigDecoderPluginWithEditor(audioMasterCallback audioMaster)
        : WithEditor(fourCharCode('h', 'l', 'v', 'g'), audioMaster) {}
};
