// The panner of the editor builds: the plain panner with its own unique ID ("OVmg" master,
// "OVeg" effect) and the PanEditor, which follows every setParameter (a program change
// replays all stored values through it, and in the master variant finally the pan angle
// as index 3).
#pragma once

#include "PanEditor.h"
#include "PanPlugin.h"
#include "WithEditor.h"

class PanPluginWithEditor : public WithEditor<PanPlugin, PanEditor> {
public:
    PanPluginWithEditor(audioMasterCallback audioMaster, PanVariant variant)
        : WithEditor(variant == PanVariant::Master ? fourCharCode('O', 'V', 'm', 'g') : fourCharCode('O', 'V', 'e', 'g'),
                     audioMaster, variant) {}
};
