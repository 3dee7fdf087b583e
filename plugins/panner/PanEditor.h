// The panner's editor: for each source an azimuth knob and four vertical faders (centre,
// volume, distance, elevation), in the master variant a five-position mirror switch
// between the knobs, and a title strip whose click shows the splash picture over the
// whole editor until the next click. It draws no numbers; the host shows the values.
#pragma once

#include "GuiEditor.h"
#include "PanPlugin.h"

class Bitmap;

class PanEditor : public GuiEditor {
public:
    PanEditor(AudioEffectX* effect, PanVariant variant);

private:
    // The splash area, then the controls left to right.
    void addViews() override;

    const PanVariant variant;
    Bitmap* splash = nullptr;
    Bitmap* knobStrip = nullptr;
    Bitmap* mirrorStrip = nullptr;  // master variant only
};
