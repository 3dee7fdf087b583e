// The binaural monitor with its editor, which follows every parameter change.
#pragma once

#include "BinauralEditor.h"
#include "BinauralPlugin.h"
#include "WithEditor.h"

class BinauralPluginWithEditor : public WithEditor<BinauralPlugin, BinauralEditor> {
public:
    explicit BinauralPluginWithEditor(audioMasterCallback audioMaster)
        : WithEditor(fourCharCode('O', 'V', 'b', 'n'), audioMaster) {}
};
