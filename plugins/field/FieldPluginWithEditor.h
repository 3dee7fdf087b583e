// The field rotator of the editor build: the plain rotator with its own unique ID ("OVfg")
// and the FieldEditor, which follows every setParameter (a program change replays all four
// stored values through it).
#pragma once

#include "FieldEditor.h"
#include "FieldPlugin.h"
#include "WithEditor.h"

class FieldPluginWithEditor : public WithEditor<FieldPlugin, FieldEditor> {
public:
    explicit FieldPluginWithEditor(audioMasterCallback audioMaster)
        : WithEditor(fourCharCode('O', 'V', 'f', 'g'), audioMaster) {}
};
