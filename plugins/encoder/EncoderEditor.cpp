/*
 * Builds the encoder's editor from constant tables: a top and a side source view, four filmstrip
 * knobs, three step switches, a horizontal gain fader and five value read-outs, each bound to one
 * EncoderPlugin parameter. addViews creates them in that order once the frame opens.
 * updateControls passes every parameter change first to the base's bound controls and then to both
 * source views. The SourceEdits callbacks turn a drag on a source view into a begin, a run of
 * automated values and an end. close nulls the view pointers so that later updates skip them.
 */
#include "EncoderEditor.h"

#include "AudioEffectX.h"
#include "EditorFrame.h"
#include "EncoderPlugin.h"
#include "HoaPluginValues.h"
#include "LinearSlider.h"
#include "ReadOutText.h"
#include "RotaryKnob.h"
#include "StepSwitch.h"
#include "TitleStrip.h"
#include "ToolkitConstants.h"
#include "ValueReadOut.h"

namespace {

// Resource ids of the editor's bitmaps. kKnobId is also handed to the base constructor, so the
// azimuth knob reuses the base's knobStrip instead of loading its own.
enum BitmapId {
    kBackgroundId = 128,
    kViewsId = 129,
    kSourcesId = 130,
    kFaderTrackId = 131,
    kKnobId = 132,
    kFaderHandleId = 133,
    kSplashId = 134,
    kOrderId = 135,
    kInputId = 136,
    kNormalisationId = 137,
    kTiltKnobId = 138,
    kPotKnobId = 139,
    kClockwiseKnobId = 140
};

constexpr std::int32_t kSplashTag = 100;  // not a parameter: the splash never reaches the plug-in
const Rect kSplashClickArea(180, 0, 320, 15);
// The top view, then the side view. Each is 112 by 112 pixels (126 − 14, 148 − 36), which matches
// SourceView::kViewPx.
const Rect kViewRects[] = {Rect(14, 36, 126, 148), Rect(140, 36, 252, 148)};

// Each knob strip has 45 frames of 48 pixels, the same as the 48-pixel-square knob rectangles
// below.
constexpr int kKnobFrames = 45;
constexpr int kKnobFramePx = 48;
struct KnobRow {
    Rect size;
    std::int32_t parameter;
    int bitmap;
    float minimumRad, sweepRad;  // the strip's first frame and its sweep, anticlockwise positive
    float defaultValue;
};
// For the width pot, the strip starts at 4π/3 (240 degrees) and sweeps −300 degrees, so it ends at
// −60 degrees. Its default of 1/3 sits 100 degrees into the sweep, at 140 degrees.
const KnobRow kKnobs[] = {
    // a full turn from straight down, anticlockwise: up at 0 degrees, left at +90
    {Rect(269, 56, 317, 104), EncoderPlugin::kAzimuth, kKnobId, -toolkit::kHalfPiF, toolkit::kTwoPiF, 0.5f},
    // a half turn from straight down through right to straight up
    {Rect(325, 56, 373, 104), EncoderPlugin::kElevation, kTiltKnobId, -toolkit::kHalfPiF, float(toolkit::kPi), 0.5f},
    // 300 degrees from seven o'clock clockwise
    {Rect(381, 56, 429, 104), EncoderPlugin::kWidth, kPotKnobId, float(toolkit::kPi * 4.0 / 3.0),
     -toolkit::kTwoPiF * 5.0f / 6.0f, 1.0f / 3.0f},
    // a full turn from straight down, clockwise: the left source rises as the listener sees it
    {Rect(437, 56, 485, 104), EncoderPlugin::kRoll, kClockwiseKnobId, -toolkit::kHalfPiF, -toolkit::kTwoPiF, 0.5f},
};

struct SwitchRow {
    Rect size;
    std::int32_t parameter;
    int bitmap;
    int positions;
};
// The order switch gets hoa::kOrderSteps + 1 positions, one per order. Input and normalisation are
// two-way choices.
const SwitchRow kSwitches[] = {
    {Rect(14, 172, 126, 186), EncoderPlugin::kOrder, kOrderId, hoa::kOrderSteps + 1},
    {Rect(140, 172, 252, 186), EncoderPlugin::kInput, kInputId, 2},
    {Rect(266, 172, 346, 186), EncoderPlugin::kNormalisation, kNormalisationId, 2},
};
// A switch frame is 14 pixels high, the same as each switch rectangle (186 − 172).
constexpr int kSwitchFramePx = 14;

// The gain handle's left edge runs from 363 (value 0, −48 dB) to 423 (value 1, +12 dB).
const Rect kGainFaderRect(358, 171, 436, 187);
constexpr int kFaderMinimumPosition = 363;
constexpr int kFaderMaximumPosition = 423;
// The 60-pixel travel spans 60 dB, so one pixel is one dB. At 0.8 the handle sits at 363 + 48 =
// 411, and −48 + 0.8 × 60 = 0 dB.
constexpr float kGainDefault = 0.8f;  // 0 dB

struct ReadOutRow {
    Rect size;
    std::int32_t parameter;
    ValueDisplay::ValueToText text;
};
// The azimuth and roll read-outs share turnText. Each rectangle lies under its knob or beside the
// fader.
const ReadOutRow kReadOuts[] = {
    {Rect(271, 112, 315, 126), EncoderPlugin::kAzimuth, EncoderEditor::turnText},
    {Rect(327, 112, 371, 126), EncoderPlugin::kElevation, EncoderEditor::tiltText},
    {Rect(383, 112, 427, 126), EncoderPlugin::kWidth, EncoderEditor::widthText},
    {Rect(439, 112, 483, 126), EncoderPlugin::kRoll, EncoderEditor::turnText},
    {Rect(444, 172, 488, 186), EncoderPlugin::kGain, EncoderEditor::gainText},
};

}  // namespace

// These render the same hoa degree and decibel conversions that the plug-in uses, through the
// shared one-decimal and decibel formatters.
void EncoderEditor::turnText(float value, char* text) {
    bformat::oneDecimalText(hoa::turnDegrees(value), text);
}

void EncoderEditor::tiltText(float value, char* text) {
    bformat::oneDecimalText(hoa::tiltDegrees(value), text);
}

void EncoderEditor::widthText(float value, char* text) {
    bformat::oneDecimalText(hoa::widthDegrees(value), text);
}

void EncoderEditor::gainText(float value, char* text) {
    bformat::decibelText(hoa::gainDecibels(value), text);
}

// The ids the base loads for the background, splash, knob strip, fader track and fader handle.
// Other bitmaps are loaded per control in addViews.
EncoderEditor::EncoderEditor(AudioEffectX* effect)
    : KnobFaderEditor(effect, {kBackgroundId, kSplashId, kKnobId, kFaderTrackId, kFaderHandleId}) {}

// The base closes first. Nulling the pointers then stops updateControls, which checks each one,
// from reaching views of the closed frame.
void EncoderEditor::close() {
    GuiEditor::close();  // the controls are shut out from here on
    sourceViews[0] = sourceViews[1] = nullptr;
}

void EncoderEditor::addViews() {
    addSplash(kSplashClickArea, kSplashTag, splash);
    Bitmap* views = bitmapWhileOpen(kViewsId);
    Bitmap* markers = bitmapWhileOpen(kSourcesId);
    const SourceView::Facing facings[] = {SourceView::Facing::Top, SourceView::Facing::Side};
    for (int i = 0; i < 2; ++i) {
        sourceViews[i] = new SourceView(kViewRects[i], facings[i], *this, views, markers);
        // Each view is seeded with every current parameter value before it is added, so its first
        // draw already matches the plug-in.
        for (std::int32_t p = 0; p < EncoderPlugin::kNumParams; ++p) sourceViews[i]->show(p, effect->getParameter(p));
        addView(sourceViews[i]);
    }
    addKnobs();
    addSwitches();
    Control* gain = new HorizontalFader(kGainFaderRect, this, EncoderPlugin::kGain, kFaderMinimumPosition,
                                        kFaderMaximumPosition, faderHandle, faderTrack, Point(),
                                        LinearSlider::kGrowsWithCoordinate);
    gain->setDefaultValue(kGainDefault);
    addParameterControl(gain);
    addReadOuts();
}

void EncoderEditor::addKnobs() {
    for (const KnobRow& row : kKnobs) {
        // Every knob except the azimuth knob loads its own strip while the frame is open.
        Bitmap* strip = row.bitmap == kKnobId ? knobStrip : bitmapWhileOpen(row.bitmap);
        auto* knob = new FilmstripKnob(row.size, this, row.parameter, kKnobFrames, kKnobFramePx, strip, Point());
        knob->setMinimumAngle(row.minimumRad);
        knob->setSweepAngle(row.sweepRad);
        knob->setDefaultValue(row.defaultValue);
        addParameterControl(knob);
    }
}

void EncoderEditor::addSwitches() {
    for (const SwitchRow& row : kSwitches)
        addParameterControl(new RowSwitch(row.size, this, row.parameter, row.positions, kSwitchFramePx, row.positions,
                                          bitmapWhileOpen(row.bitmap), Point(0, 0)));
}

void EncoderEditor::addReadOuts() {
    for (const ReadOutRow& row : kReadOuts)
        addParameterDisplay(bformat::newValueReadOut(row.size, row.text), row.parameter);
}

// If the effect is gone, only the base's controls are updated.
void EncoderEditor::updateControls(std::int32_t index) {
    GuiEditor::updateControls(index);
    if (!effect) return;
    const float value = effect->getParameter(index);
    for (SourceView* view : sourceViews)
        if (view) view->show(index, value);
}

// A source drag is reported to the host through the frame as begin, values and end. This brackets
// the setParameterAutomated calls in editSource as one gesture.
void EncoderEditor::beginSourceEdit(std::int32_t parameter) {
    if (frame) frame->beginEdit(parameter);
}

void EncoderEditor::editSource(std::int32_t parameter, float value) {
    if (effect) effect->setParameterAutomated(parameter, value);
}

void EncoderEditor::endSourceEdit(std::int32_t parameter) {
    if (frame) frame->endEdit(parameter);
}
