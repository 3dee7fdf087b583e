// The zoom's editor: full-turn knobs for azimuth and elevation, a horizontal fader for the
// zoom, under each a value display in the editor's own units (azimuth (1 - v) x 360,
// elevation (0.25 - v) x 360, zoom (0.5 - v) x 2, each "%.2f"), and a title strip whose
// click shows the splash picture over the whole editor until the next click.
#pragma once

#include "GuiEditor.h"

class Bitmap;

class ZoomEditor : public GuiEditor {
public:
    static constexpr int kParamCount = 3;  // azimuth, elevation, zoom

    explicit ZoomEditor(AudioEffectX* effect);

    // The displays' texts for a parameter value (at most 255 characters).
    static void azimuthText(float value, char* text);
    static void elevationText(float value, char* text);
    static void zoomText(float value, char* text);

private:
    void addViews() override;
    void addControls();
    void addDisplays();

    Bitmap* splash = nullptr;
    Bitmap* knobStrip = nullptr;
    Bitmap* faderTrack = nullptr;
    Bitmap* faderHandle = nullptr;
};
