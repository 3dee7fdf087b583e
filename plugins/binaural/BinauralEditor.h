// The binaural monitor's editor (326 x 190): a top view of the listener's head that turns
// with the yaw, knobs for yaw, pitch and roll (pointing up at 0 degrees, turning
// anticlockwise as the value grows, as the head does) with read-outs in degrees, a two-way
// switch for the order, a gain fader with its read-out in dB, and a title strip whose click
// shows the splash picture over the whole editor until the next click.
#pragma once

#include "KnobFaderEditor.h"

class BinauralEditor : public bformat::KnobFaderEditor {
public:
    explicit BinauralEditor(AudioEffectX* effect);

    // The read-outs' texts for a parameter value (at most 255 characters).
    static void turnText(float value, char* text);
    static void tiltText(float value, char* text);
    static void gainText(float value, char* text);

private:
    void addViews() override;
    void addKnobs();
    void addReadOuts();
};
