// The higher-order rotator with its editor, which follows every parameter change.
#pragma once

#include "RotatorEditor.h"
#include "RotatorPlugin.h"
#include "WithEditor.h"

class RotatorPluginWithEditor : public WithEditor<RotatorPlugin, RotatorEditor> {
public:
    // The plain plug-in's own unique ID: the editor adds nothing a host tells apart.
    explicit RotatorPluginWithEditor(audioMasterCallback audioMaster)
        : WithEditor(fourCharCode('O', 'V', 'h', 'r'), audioMaster) {}
};
