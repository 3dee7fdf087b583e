#include "BinauralEditor.h"

#include "BinauralPlugin.h"
#include "FrameStripView.h"
#include "LinearSlider.h"
#include "ReadOutText.h"
#include "RotaryKnob.h"
#include "StepSwitch.h"
#include "TitleStrip.h"
#include "ToolkitConstants.h"
#include "ValueReadOut.h"

namespace {

enum BitmapId {
    kBackgroundId = 128,
    kHeadId = 129,
    kOrderId = 130,
    kFaderTrackId = 131,
    kKnobId = 132,
    kFaderHandleId = 133,
    kSplashId = 134
};

constexpr std::int32_t kSplashTag = 100;  // not a parameter: the splash never reaches the plug-in
const Rect kSplashClickArea(90, 0, 236, 15);
const Rect kHeadRect(14, 28, 110, 124);
constexpr int kHeadFrames = 37;  // yaw −180 to 180 degrees in steps of 10
constexpr int kHeadFramePx = 96;
const Rect kOrderRect(14, 142, 110, 156);
constexpr int kOrderFramePx = 14;

// The knob strip starts straight down and turns anticlockwise; the mouse follows it.
constexpr int kKnobFrames = 45;
constexpr int kKnobFramePx = 48;
constexpr float kKnobMinimumRad = -toolkit::kHalfPiF;  // straight down
constexpr float kKnobSweepRad = toolkit::kTwoPiF;      // a full turn, anticlockwise
const Rect kKnobRects[] = {Rect(132, 40, 180, 88), Rect(198, 40, 246, 88), Rect(264, 40, 312, 88)};
constexpr std::int32_t kKnobParams[] = {BinauralPlugin::kYaw, BinauralPlugin::kPitch, BinauralPlugin::kRoll};

// The gain handle's left edge runs from 135 (value 0, −36 dB) to 249 (value 1, +12 dB).
const Rect kGainFaderRect(130, 145, 262, 161);
constexpr int kFaderMinimumPosition = 135;
constexpr int kFaderMaximumPosition = 249;
constexpr int kFaderStyle = LinearSlider::kGrowsWithCoordinate;

const Rect kReadOutRects[] = {Rect(136, 96, 176, 110), Rect(202, 96, 242, 110), Rect(268, 96, 308, 110),
                              Rect(270, 146, 314, 160)};
constexpr std::int32_t kReadOutParams[] = {BinauralPlugin::kYaw, BinauralPlugin::kPitch, BinauralPlugin::kRoll,
                                           BinauralPlugin::kGain};
constexpr ValueDisplay::ValueToText kReadOutTexts[] = {BinauralEditor::turnText, BinauralEditor::tiltText,
                                                       BinauralEditor::turnText, BinauralEditor::gainText};

}  // namespace

void BinauralEditor::turnText(float value, char* text) {
    bformat::oneDecimalText(BinauralPlugin::turnDegrees(value), text);
}

void BinauralEditor::tiltText(float value, char* text) {
    bformat::oneDecimalText(BinauralPlugin::tiltDegrees(value), text);
}

void BinauralEditor::gainText(float value, char* text) {
    bformat::decibelText(BinauralPlugin::gainDecibels(value), text);
}

BinauralEditor::BinauralEditor(AudioEffectX* effect)
    : KnobFaderEditor(effect, {kBackgroundId, kSplashId, kKnobId, kFaderTrackId, kFaderHandleId}) {}

void BinauralEditor::addViews() {
    addSplash(kSplashClickArea, kSplashTag, splash);
    addParameterControl(new FrameStripView(kHeadRect, this, BinauralPlugin::kYaw, kHeadFrames, kHeadFramePx,
                                           bitmapWhileOpen(kHeadId), Point(0, 0)));
    addParameterControl(
        new RowSwitch(kOrderRect, this, BinauralPlugin::kOrder, 2, kOrderFramePx, 2, bitmapWhileOpen(kOrderId), Point(0, 0)));
    addKnobs();
    Control* gain = new HorizontalFader(kGainFaderRect, this, BinauralPlugin::kGain, kFaderMinimumPosition,
                                        kFaderMaximumPosition, faderHandle, faderTrack, Point(), kFaderStyle);
    gain->setDefaultValue(0.75f);  // 0 dB
    addParameterControl(gain);
    addReadOuts();
}

void BinauralEditor::addKnobs() {
    for (int i = 0; i < 3; ++i) {
        auto* knob = new FilmstripKnob(kKnobRects[i], this, kKnobParams[i], kKnobFrames, kKnobFramePx, knobStrip, Point());
        knob->setMinimumAngle(kKnobMinimumRad);
        knob->setSweepAngle(kKnobSweepRad);
        knob->setDefaultValue(0.5f);  // 0 degrees
        addParameterControl(knob);
    }
}

void BinauralEditor::addReadOuts() {
    for (int i = 0; i < 4; ++i)
        addParameterDisplay(bformat::newValueReadOut(kReadOutRects[i], kReadOutTexts[i]), kReadOutParams[i]);
}
