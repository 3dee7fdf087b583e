// The encoder's editor (500 x 214): the source(s) on a top and a side view, draggable
// (SourceView); knobs for azimuth (up at 0 degrees, anticlockwise as the value grows, as
// the source turns), elevation (a half turn: down, level pointing right, up), width (a
// pot) and roll (clockwise, as the pair turns for the listener), each with its read-out; switches for order (1 to 7), input (mono or
// stereo) and normalisation (SN3D or N3D); a gain fader with its read-out in dB; and a
// title strip whose click shows the splash picture until the next click.
#pragma once

#include "KnobFaderEditor.h"
#include "SourceView.h"

class EncoderEditor : public bformat::KnobFaderEditor, private SourceEdits {
public:
    explicit EncoderEditor(AudioEffectX* effect);

    void close() override;

    // The read-outs' texts for a parameter value (at most 255 characters).
    static void turnText(float value, char* text);
    static void tiltText(float value, char* text);
    static void widthText(float value, char* text);
    static void gainText(float value, char* text);

protected:
    // The bound controls, then the source views' copies of the value.
    void updateControls(std::int32_t index) override;

private:
    void addViews() override;
    void addKnobs();
    void addSwitches();
    void addReadOuts();

    void beginSourceEdit(std::int32_t parameter) override;
    void editSource(std::int32_t parameter, float value) override;
    void endSourceEdit(std::int32_t parameter) override;

    // The open frame's source views (null while closed); set while the controls are shut out.
    SourceView* sourceViews[2] = {nullptr, nullptr};
};
