// The field rotator's editor: three full-turn knobs for Angle1, Angle2 and Angle3, a
// six-position column switch for the order of the rotations, and a title strip whose click
// shows the splash picture over the whole editor until the next click.
#pragma once

#include "GuiEditor.h"

class Bitmap;

class FieldEditor : public GuiEditor {
public:
    explicit FieldEditor(AudioEffectX* effect);

private:
    void addViews() override;

    Bitmap* splash = nullptr;
    Bitmap* knobStrip = nullptr;
    Bitmap* orderStrip = nullptr;
};
