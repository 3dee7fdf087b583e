#include "PanEditor.h"

#include "FullTurnKnob.h"
#include "LinearSlider.h"
#include "PanParameters.h"
#include "StepSwitch.h"
#include "TitleStrip.h"

namespace {

enum BitmapId {
    kBackgroundId = 128,
    kFaderTrackId = 129,
    kFaderHandleId = 130,
    kKnobId = 132,
    kMirrorId = 133,
    kSplashId = 134
};

enum class Kind { Fader, Knob, MirrorSwitch };

struct ControlRow {
    Kind kind;
    Rect size;
    std::int32_t masterTag;  // the effect variant's tag is four less
};

// Left to right after the splash area; the mirror switch exists in the master variant only.
constexpr ControlRow kRows[] = {
    {Kind::Fader, Rect(15, 28, 31, 188), kLeftCentre},
    {Kind::Fader, Rect(50, 28, 66, 188), kLeftVol},
    {Kind::Fader, Rect(85, 28, 101, 188), kLeftDist},
    {Kind::Fader, Rect(120, 28, 136, 188), kLeftEl},
    {Kind::Knob, Rect(162, 28, 210, 76), kLeftAz},
    {Kind::MirrorSwitch, Rect(162, 98, 210, 116), kMirrorType},
    {Kind::Knob, Rect(162, 118, 210, 166), kRhtAz},
    {Kind::Fader, Rect(238, 28, 254, 188), kRhtEl},
    {Kind::Fader, Rect(273, 28, 289, 188), kRhtDist},
    {Kind::Fader, Rect(308, 28, 324, 188), kRhtVol},
    {Kind::Fader, Rect(343, 28, 359, 188), kRhtCentre},
};
// Controls return to the table's defaults, but the mirror switch to its first position
// (mode 0), not to the table's 0.2.
constexpr float kMirrorSwitchDefault = 0.0f;

constexpr std::int32_t kSplashTag = 32;  // not a parameter: the splash never reaches the plug-in
constexpr Rect kSplashClickArea(150, 0, 220, 15);
// Fader track: the handle's top runs from 28 (1.0) to 175 (0.0); style 64 puts 1.0 at the
// top, and the handle offset (1, 0) centres the 14-pixel handle in the 16-pixel track.
constexpr int kFaderMinimumPosition = 28;
constexpr int kFaderMaximumPosition = 175;
constexpr int kFaderStyle = 64;
constexpr Point kFaderHandleOffset(1, 0);
constexpr int kMirrorFrames = 5;
constexpr int kMirrorFrameHeightPx = 18;

}  // namespace

PanEditor::PanEditor(AudioEffectX* effect, PanVariant variant) : GuiEditor(effect), variant(variant) {
    useBackground(kBackgroundId);
    useTitleStrip(bformat::kTitleStripHeightPx);
    splash = keepBitmap(kSplashId);
    knobStrip = keepBitmap(kKnobId);
    if (variant == PanVariant::Master) mirrorStrip = keepBitmap(kMirrorId);
}

void PanEditor::addViews() {
    Bitmap* faderTrack = bitmapWhileOpen(kFaderTrackId);
    Bitmap* faderHandle = bitmapWhileOpen(kFaderHandleId);
    addSplash(kSplashClickArea, kSplashTag, splash);
    const std::int32_t tagShift = variant == PanVariant::Master ? 0 : kPanEffectIndexOffset;
    for (const ControlRow& row : kRows) {
        const std::int32_t tag = row.masterTag - tagShift;
        Control* control = nullptr;
        switch (row.kind) {
            case Kind::Fader: {
                auto* fader = new VerticalFader(row.size, this, tag, kFaderMinimumPosition, kFaderMaximumPosition,
                                                faderHandle, faderTrack, Point(), kFaderStyle);
                fader->setHandleOffset(kFaderHandleOffset);
                control = fader;
                break;
            }
            case Kind::Knob: control = bformat::newFullTurnKnob(row.size, this, tag, knobStrip); break;
            case Kind::MirrorSwitch:
                if (variant != PanVariant::Master) continue;
                control = new RowSwitch(row.size, this, tag, kMirrorFrames, kMirrorFrameHeightPx, kMirrorFrames,
                                        mirrorStrip, Point());
                break;
        }
        control->setDefaultValue(row.kind == Kind::MirrorSwitch ? kMirrorSwitchDefault : tableDefault(tag));
        addParameterControl(control);
    }
}
