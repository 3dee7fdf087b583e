// The zoom of the editor build: the plain zoom with its own unique ID ("OVzg") and the
// ZoomEditor, which follows every setParameter (a program change replays all three stored
// values through it).
#pragma once

#include "WithEditor.h"
#include "ZoomEditor.h"
#include "ZoomPlugin.h"

class ZoomPluginWithEditor : public WithEditor<ZoomPlugin, ZoomEditor> {
public:
    explicit ZoomPluginWithEditor(audioMasterCallback audioMaster)
        : WithEditor(fourCharCode('O', 'V', 'z', 'g'), audioMaster) {}
};
