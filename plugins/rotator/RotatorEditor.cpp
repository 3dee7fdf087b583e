#include "RotatorEditor.h"

#include "FrameStripView.h"
#include "HoaPluginValues.h"
#include "ReadOutText.h"
#include "RotaryKnob.h"
#include "RotatorPlugin.h"
#include "StepSwitch.h"
#include "TitleStrip.h"
#include "ToolkitConstants.h"
#include "ValueReadOut.h"

namespace {

enum BitmapId {
    kBackgroundId = 128,
    kYawHeadId = 129,
    kPitchHeadId = 130,
    kRollHeadId = 131,
    kKnobId = 132,
    kOrderId = 133,
    kSequenceId = 134,
    kSplashId = 135,
    kClockwiseKnobId = 136
};

constexpr std::int32_t kSplashTag = 100;  // not a parameter: the splash never reaches the plug-in
const Rect kSplashClickArea(140, 0, 292, 15);

constexpr int kHeadFrames = 19;  // −180 to 180 degrees in steps of 20
constexpr int kHeadFramePx = 80;
// The knob strips start straight down and turn a full circle, the yaw's anticlockwise, the
// pitch's and roll's clockwise, as their heads turn on the screen; the mouse follows them.
constexpr int kKnobFrames = 45;
constexpr int kKnobFramePx = 48;
constexpr float kKnobMinimumRad = -toolkit::kHalfPiF;  // straight down

struct AngleColumn {
    std::int32_t parameter;
    int headBitmap, knobBitmap;
    float knobSweepRad;  // anticlockwise positive
    Rect head, knob, readOut;
};
const AngleColumn kColumns[] = {
    {RotatorPlugin::kYaw, kYawHeadId, kKnobId, toolkit::kTwoPiF, Rect(14, 36, 94, 116), Rect(30, 138, 78, 186),
     Rect(32, 192, 76, 206)},
    {RotatorPlugin::kPitch, kPitchHeadId, kClockwiseKnobId, -toolkit::kTwoPiF, Rect(110, 36, 190, 116),
     Rect(126, 138, 174, 186), Rect(128, 192, 172, 206)},
    {RotatorPlugin::kRoll, kRollHeadId, kClockwiseKnobId, -toolkit::kTwoPiF, Rect(206, 36, 286, 116),
     Rect(222, 138, 270, 186), Rect(224, 192, 268, 206)},
};

const Rect kOrderRect(306, 36, 418, 50);
const Rect kSequenceRect(306, 80, 418, 94);
constexpr int kSwitchFramePx = 14;

}  // namespace

void RotatorEditor::turnText(float value, char* text) {
    bformat::oneDecimalText(hoa::turnDegrees(value), text);
}

RotatorEditor::RotatorEditor(AudioEffectX* effect) : GuiEditor(effect) {
    useBackground(kBackgroundId);
    useTitleStrip(bformat::kTitleStripHeightPx);
    splash = keepBitmap(kSplashId);
    knobStrips[0] = keepBitmap(kKnobId);
    knobStrips[1] = keepBitmap(kClockwiseKnobId);
}

void RotatorEditor::addViews() {
    addSplash(kSplashClickArea, kSplashTag, splash);
    for (const AngleColumn& column : kColumns) {
        addParameterControl(new FrameStripView(column.head, this, column.parameter, kHeadFrames, kHeadFramePx,
                                               bitmapWhileOpen(column.headBitmap), Point(0, 0)));
        Bitmap* strip = knobStrips[column.knobBitmap == kKnobId ? 0 : 1];
        auto* knob = new FilmstripKnob(column.knob, this, column.parameter, kKnobFrames, kKnobFramePx, strip, Point());
        knob->setMinimumAngle(kKnobMinimumRad);
        knob->setSweepAngle(column.knobSweepRad);
        knob->setDefaultValue(0.5f);  // 0 degrees
        addParameterControl(knob);
        addParameterDisplay(bformat::newValueReadOut(column.readOut, turnText), column.parameter);
    }
    const int orders = hoa::kOrderSteps + 1;
    addParameterControl(new RowSwitch(kOrderRect, this, RotatorPlugin::kOrder, orders, kSwitchFramePx, orders,
                                      bitmapWhileOpen(kOrderId), Point(0, 0)));
    addParameterControl(new RowSwitch(kSequenceRect, this, RotatorPlugin::kSequence, 2, kSwitchFramePx, 2,
                                      bitmapWhileOpen(kSequenceId), Point(0, 0)));
}
