#include "DecoderEditor.h"

#include "DecoderPlugin.h"
#include "FrameStripView.h"
#include "StepSwitch.h"

namespace {
constexpr int kBackgroundId = 128;
constexpr int kLayoutPicturesId = 129;
constexpr int kSwitchTrackId = 132;
constexpr int kSplashId = 134;

constexpr int kLayoutCount = 8;
constexpr int kSwitchFramePx = 13;
constexpr int kPictureFramePx = 88;
constexpr std::int32_t kSplashTag = 100;  // not a parameter: the splash never reaches the plug-in
const Rect kSplashClickArea(0, 90, 220, 120);
const Rect kSwitchRect(5, 25, 223, 38);
const Rect kPictureRect(239, 28, 319, 116);
}  // namespace

DecoderEditor::DecoderEditor(AudioEffectX* effect) : GuiEditor(effect) {
    useBackground(kBackgroundId);
    splashPicture = keepBitmap(kSplashId);
}

// The switch and the picture both stand for the layout: a click on the switch draws both.
void DecoderEditor::addViews() {
    Bitmap* track = bitmapWhileOpen(kSwitchTrackId);
    addSplash(kSplashClickArea, kSplashTag, splashPicture);
    addParameterControl(new RowSwitch(kSwitchRect, this, DecoderPlugin::kLayoutParam, kLayoutCount, kSwitchFramePx,
                                      kLayoutCount, track, Point(0, 0)));
    addParameterControl(new FrameStripView(kPictureRect, this, DecoderPlugin::kLayoutParam, kLayoutCount,
                                           kPictureFramePx, bitmapWhileOpen(kLayoutPicturesId), Point(0, 0)));
}
