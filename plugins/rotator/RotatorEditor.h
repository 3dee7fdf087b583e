// The rotator's editor (432 x 222): a head seen from above, from the listener's right and
// from behind, each turned as the scene's front turns by its angle (yaw anticlockwise,
// pitch front downwards, roll left upwards) in steps of 10 degrees; under each a knob (up
// at 0 degrees, turning as its head does: anticlockwise for yaw, clockwise for pitch and
// roll) with its read-out; switches for the order
// (1 to 7) and the sequence (yaw first or roll first); and a title strip whose click shows
// the splash picture until the next click. The area below the switches (302, 116 to 422,
// 212) is kept free for a head-tracking strip.
#pragma once

#include "GuiEditor.h"

class Bitmap;

class RotatorEditor : public GuiEditor {
public:
    explicit RotatorEditor(AudioEffectX* effect);

    // A read-out's text for an angle's value (at most 255 characters).
    static void turnText(float value, char* text);

private:
    void addViews() override;

    Bitmap* splash = nullptr;
    Bitmap* knobStrips[2] = {nullptr, nullptr};  // anticlockwise, clockwise
};
