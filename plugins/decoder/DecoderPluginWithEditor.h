// The decoder of the orva_decoder_ui library: the plain decoder with its own unique ID and
// the editor, which follows every parameter change.
#pragma once

#include "DecoderEditor.h"
#include "DecoderPlugin.h"
#include "WithEditor.h"

class DecoderPluginWithEditor : public WithEditor<DecoderPlugin, DecoderEditor> {
public:
    explicit DecoderPluginWithEditor(audioMasterCallback audioMaster)
        : WithEditor(fourCharCode('O', 'V', 'd', '5'), audioMaster) {}

    std::int32_t getPlugCategory() override { return kPlugSurroundFx; }
};
