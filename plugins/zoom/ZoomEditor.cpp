#include "ZoomEditor.h"

#include <cstdio>

#include "FullTurnKnob.h"
#include "LinearSlider.h"
#include "TitleStrip.h"
#include "ValueReadOut.h"
#include "ZoomPlugin.h"

namespace {

enum BitmapId { kBackgroundId = 128, kFaderTrackId = 129, kFaderHandleId = 130, kKnobId = 132, kSplashId = 133 };

constexpr std::int32_t kSplashTag = 32;  // not a parameter: the splash never reaches the plug-in
constexpr Rect kSplashClickArea(50, 0, 136, 15);
constexpr Rect kAzimuthKnobRect(22, 56, 70, 104);
constexpr Rect kElevationKnobRect(118, 56, 166, 104);
// The handle's left edge runs from 17 (1.0) to 163 (0.0); style 16 puts 1.0 on the left.
constexpr Rect kZoomFaderRect(12, 144, 172, 160);
constexpr int kFaderMinimumPosition = 17;
constexpr int kFaderMaximumPosition = 163;
constexpr int kFaderStyle = 16;

constexpr Rect kDisplayRects[ZoomEditor::kParamCount] = {Rect(25, 110, 65, 124), Rect(121, 110, 161, 124),
                                                         Rect(71, 164, 111, 178)};
constexpr ValueDisplay::ValueToText kDisplayTexts[ZoomEditor::kParamCount] = {
    ZoomEditor::azimuthText, ZoomEditor::elevationText, ZoomEditor::zoomText};

constexpr std::size_t kDisplayTextBytes = 256;

}  // namespace

void ZoomEditor::azimuthText(float value, char* text) {
    std::snprintf(text, kDisplayTextBytes, "%.2f", (1.0 - value) * 360.0);
}

void ZoomEditor::elevationText(float value, char* text) {
    std::snprintf(text, kDisplayTextBytes, "%.2f", double(float((0.25 - value) * 360.0)));
}

void ZoomEditor::zoomText(float value, char* text) {
    std::snprintf(text, kDisplayTextBytes, "%.2f", (0.5 - value) * 2.0);
}

ZoomEditor::ZoomEditor(AudioEffectX* effect) : GuiEditor(effect) {
    useBackground(kBackgroundId);
    useTitleStrip(bformat::kTitleStripHeightPx);
    splash = keepBitmap(kSplashId);
    knobStrip = keepBitmap(kKnobId);
    faderTrack = keepBitmap(kFaderTrackId);
    faderHandle = keepBitmap(kFaderHandleId);
}

void ZoomEditor::addViews() {
    addSplash(kSplashClickArea, kSplashTag, splash);
    addControls();
    addDisplays();
}

void ZoomEditor::addControls() {
    // Defaults: azimuth up, elevation 0 (pointing right), no zoom.
    Control* azimuth = bformat::newFullTurnKnob(kAzimuthKnobRect, this, ZoomPlugin::kAzimuth, knobStrip);
    Control* elevation = bformat::newFullTurnKnob(kElevationKnobRect, this, ZoomPlugin::kElevation, knobStrip);
    Control* zoom = new HorizontalFader(kZoomFaderRect, this, ZoomPlugin::kZoom, kFaderMinimumPosition,
                                        kFaderMaximumPosition, faderHandle, faderTrack, Point(), kFaderStyle);
    for (Control* control : {azimuth, elevation, zoom}) {
        control->setDefaultValue(tableDefault(control->getTag()));
        addParameterControl(control);
    }
}

void ZoomEditor::addDisplays() {
    for (std::int32_t param = 0; param < kParamCount; ++param)
        addParameterDisplay(bformat::newValueReadOut(kDisplayRects[param], kDisplayTexts[param]), param);
}
