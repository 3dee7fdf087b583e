// The built-in layouts: the decoder's eight, the rig decoder's ten rigs (their loudspeaker
// order is their output order), the ITU-R BS.2051 layouts 0+2+0 to 9+10+3 (channels in the
// recommendation's order; the LFE channels stay silent), a 24-loudspeaker dome, a ring of 8
// and a hemisphere of 16 + 8.
#pragma once

#include "LoudspeakerLayout.h"

namespace layout {

struct Preset {
    Layout layout;
    // Fewer than three real loudspeakers (the two-channel layouts): their gaps are closed by
    // imaginary loudspeakers whose signal the decoder should share.
    int minimumReal;
};

int presetCount();
// Index 0 to presetCount() − 1; out of range gives the first.
const Preset& preset(int index);

}  // namespace layout
