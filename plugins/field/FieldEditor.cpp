#include "FieldEditor.h"

#include "FieldPlugin.h"
#include "FullTurnKnob.h"
#include "StepSwitch.h"
#include "TitleStrip.h"

namespace {

enum BitmapId { kBackgroundId = 128, kKnobId = 132, kOrderId = 133, kSplashId = 134 };

constexpr std::int32_t kSplashTag = 32;  // not a parameter: the splash never reaches the plug-in
constexpr Rect kSplashClickArea(50, 0, 136, 15);
// Knobs for Angle1..Angle3, left to right. Their default is 1.0, a full turn, where the
// table's 0.0 is the same angle: reset, a knob points up with its pointer at the turn's end.
constexpr Rect kKnobRects[3] = {Rect(22, 36, 70, 84), Rect(70, 36, 118, 84), Rect(118, 36, 166, 84)};
constexpr float kKnobDefault = 1.0f;
// Six bands of 80 / 6 pixels, top to bottom: order index 0 to 5.
constexpr Rect kOrderRect(22, 90, 166, 170);
constexpr int kOrderPositions = 6;
constexpr int kOrderFrameHeightPx = 80;

}  // namespace

FieldEditor::FieldEditor(AudioEffectX* effect) : GuiEditor(effect) {
    useBackground(kBackgroundId);
    useTitleStrip(bformat::kTitleStripHeightPx);
    splash = keepBitmap(kSplashId);
    knobStrip = keepBitmap(kKnobId);
    orderStrip = keepBitmap(kOrderId);
}

void FieldEditor::addViews() {
    addSplash(kSplashClickArea, kSplashTag, splash);
    for (std::int32_t tag = FieldPlugin::kAngle1; tag <= FieldPlugin::kAngle3; ++tag) {
        Control* knob = bformat::newFullTurnKnob(kKnobRects[tag], this, tag, knobStrip);
        knob->setDefaultValue(kKnobDefault);
        addParameterControl(knob);
    }
    Control* order = new ColumnSwitch(kOrderRect, this, FieldPlugin::kOrderOfProcessing, kOrderPositions,
                                      kOrderFrameHeightPx, kOrderPositions, orderStrip, Point());
    order->setDefaultValue(tableDefault(FieldPlugin::kOrderOfProcessing));
    addParameterControl(order);
}
