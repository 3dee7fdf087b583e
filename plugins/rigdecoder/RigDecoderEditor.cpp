/*
 * Builds the rig decoder's editor views. addViews first loads the nine pictures by resource id,
 * then each add function creates one group of controls that reads from pictures[] and the
 * background, so the loading has to come first. Parameter controls go through addParameterControl,
 * and the rig picture is bound as a display of the rig parameter. controlChanged screens START
 * presses while no test tone is loaded and passes every other change to the base editor.
 */
#include "RigDecoderEditor.h"

#include "ChoiceMenu.h"
#include "FrameStripView.h"
#include "LinearSlider.h"
#include "RigDecoderPlugin.h"
#include "ToggleButton.h"
#include "ToggleLabel.h"

namespace {
constexpr int kBackgroundId = 128;
// Picture index i loads id 129 + i, so the Picture enum order must match the resource order.
constexpr int kFirstPictureId = 129;  // then one id per RigDecoderEditor::Picture, in order

constexpr int kRigPictureHeightPx = 140;
constexpr int kRigMenuFont = 4;
constexpr int kBlendStyle = 16;   // inverted mouse mapping: 1.0 at the left end
constexpr int kVolumeStyle = 64;  // inverted mouse mapping: 1.0 at the top
// Rig index i shows picture i: (i + 0.5) / 11 in single precision.
constexpr float kRigPictureScale = 0.0909090936f;
// Half of kRigPictureScale, which puts each rig's value in the middle of its eleventh of the range
// rather than on a boundary.
constexpr float kRigPictureOffset = 0.0454545468f;

// Menu entry i is rig i; "-" is the separator that stands for the missing rig 7.
const char* const kRigNames[RigDecoderEditor::kRigCount] = {"Stereo",    "Square",         "Pentagon",      "Hexagon",
                                                            "Octagon 1", "Octagon 2",      "Surround",      "-",
                                                            "Cube",      "Dodecahedron 1", "Dodecahedron 2"};

const Rect kBlendRect(20, 203, 279, 225);
const Rect kFirstOrderBoxRect(16, 240, 34, 258);
const Rect kFirstOrderLabelRect(39, 240, 134, 255);
const Rect kTestButtonRect(261, 240, 307, 258);
const Rect kTestLabelRect(261, 225, 411, 240);
const Rect kLoopBoxRect(347, 240, 365, 258);
const Rect kLoopLabelRect(317, 240, 347, 258);
const Rect kVolumeRect(323, 53, 340, 185);
const Rect kRigMenuRect(18, 15, 287, 28);
const Rect kRigPictureRect(14, 36, 288, 176);
const Rect kAboutClickArea(372, 244, 426, 262);

// Takes the rig index itself (0 to 10), not a fraction. For example, rig 2 gives 2 × 0.0909 +
// 0.0455 ≈ 0.227, which lies between 2/11 and 3/11.
float rigPictureValue(float rig) { return rig * kRigPictureScale + kRigPictureOffset; }
}  // namespace

RigDecoderEditor::RigDecoderEditor(RigDecoderPlugin* rigPlugin) : GuiEditor(rigPlugin), plugin(rigPlugin) {
    // Kept for the labels and the rig menu, which draw over this background.
    background = useBackground(kBackgroundId);
}

void RigDecoderEditor::addViews() {
    // Must run before the add calls below, since they hand pictures[] entries to their controls.
    for (int i = 0; i < kPictureCount; ++i) pictures[i] = bitmapWhileOpen(kFirstPictureId + i);
    addBlendSlider();
    addFirstOrderBox();
    addTestControls();
    addVolumeFader();
    addRigChoice();
    addSplash(kAboutClickArea, kAboutTag, pictures[kAboutScreen]);
}

void RigDecoderEditor::addBlendSlider() {
    auto* blend = new HorizontalFader(kBlendRect, this, RigDecoderPlugin::kBlend, 20, 263, pictures[kBlendHandle],
                                      pictures[kBlendTrack], Point(0, 0), kBlendStyle);
    blend->setHandleOffset(Point(1, 0));
    blend->setTransparentHandle(true);
    addParameterControl(blend);
}

void RigDecoderEditor::addFirstOrderBox() {
    using P = RigDecoderPlugin;
    addParameterControl(new ToggleButton(kFirstOrderBoxRect, this, P::kFirstOrder, pictures[kOrderBox]));
    addView(new ToggleLabel(kFirstOrderLabelRect, this, kFirstOrderLabelTag, background, plugin, P::kFirstOrder));
}

// The test controls start at off whatever the parameters hold.
void RigDecoderEditor::addTestControls() {
    using P = RigDecoderPlugin;
    addParameterControl(new ToggleButton(kTestButtonRect, this, P::kSpeakerTest, pictures[kTestButton]))
        ->setValue(0.0f);
    // Unlike the first-order and loop labels, this label is tied to no parameter.
    addView(new ToggleLabel(kTestLabelRect, this, kTestLabelTag, background, plugin, ToggleLabel::kNoParameter));
    addParameterControl(new ToggleButton(kLoopBoxRect, this, P::kTestLoop, pictures[kLoopBox]))->setValue(0.0f);
    addView(new ToggleLabel(kLoopLabelRect, this, kLoopLabelTag, background, plugin, P::kTestLoop));
}

void RigDecoderEditor::addVolumeFader() {
    auto* volume = new VerticalFader(kVolumeRect, this, RigDecoderPlugin::kVolume, 53, 159, pictures[kVolumeHandle],
                                     pictures[kVolumeTrack], Point(0, 0), kVolumeStyle);
    // The fader's default comes from the parameter table, so it matches the plug-in's own default.
    volume->setDefaultValue(tableDefault(RigDecoderPlugin::kVolume));
    volume->setTransparentHandle(true);
    addParameterControl(volume);
}

void RigDecoderEditor::addRigChoice() {
    auto* menu = new ChoiceMenu(kRigMenuRect, this, RigDecoderPlugin::kRig, nullptr, nullptr, 0);
    // Entries are inserted in kRigNames order, so entry i is rig i, including the separator at
    // index 7.
    for (const char* name : kRigNames) menu->insertEntry(name, -1);
    menu->setAlignment(0);
    menu->setFont(kRigMenuFont);
    menu->setFontColour(colours::white);
    menu->setTransparent(true);
    menu->setBackgroundBitmap(background);
    // The offset is the menu's own top-left corner, so the transparent menu draws the part of the
    // background that lies under it.
    menu->setBackgroundOffset(Point(kRigMenuRect.left, kRigMenuRect.top));
    addParameterControl(menu);
    // One strip of kRigCount frames, each 140 px high, driven by the rig parameter through
    // rigPictureValue.
    addParameterDisplay(new FrameStripView(kRigPictureRect, this, kRigPictureTag, kRigCount, kRigPictureHeightPx,
                                           pictures[kRigPictures], Point(0, 0)),
                        RigDecoderPlugin::kRig, rigPictureValue);
}

void RigDecoderEditor::controlChanged(DrawContext* context, Control* control) {
    const std::int32_t tag = control->getTag();
    // This check comes before the base handler, so a START press without a tone never reaches
    // GuiEditor::controlChanged.
    if (tag == RigDecoderPlugin::kSpeakerTest && !plugin->isToneLoaded()) {
        // Without a tone the test cannot play: the button goes back to the plug-in's state.
        parameterChanged(tag, 0.0f);
        return;
    }
    GuiEditor::controlChanged(context, control);
}
