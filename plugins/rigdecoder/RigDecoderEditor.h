// The rig decoder's editor, 430 x 264: a menu of the ten rigs with a picture of the chosen
// one, the blend slider between strict soundfield (left) and controlled opposites (right),
// the volume fader, the first-order check box, the loudspeaker test's START/STOP button
// and loop check box, the printed words beside the boxes that toggle them too, and an
// about screen behind the logo. The loudspeaker test also sets its button from the audio
// thread when it ends by itself (the base's parameterChanged).
#pragma once

#include "GuiEditor.h"

class Bitmap;
class RigDecoderPlugin;

class RigDecoderEditor : public GuiEditor {
public:
    // Tags of the controls that are not parameters (0 to 5 are).
    enum Tag : std::int32_t {
        kFirstOrderLabelTag = 138,
        kTestLabelTag = 139,
        kLoopLabelTag = 140,
        kRigPictureTag = 141,
        kAboutTag = 142
    };
    static constexpr int kRigCount = 11;

    explicit RigDecoderEditor(RigDecoderPlugin* plugin);

    // Without a test tone the START button goes back to the plug-in's state.
    void controlChanged(DrawContext* context, Control* control) override;

private:
    enum Picture {
        kVolumeTrack,
        kVolumeHandle,
        kBlendTrack,
        kBlendHandle,
        kOrderBox,
        kLoopBox,
        kTestButton,
        kRigPictures,
        kAboutScreen,
        kPictureCount
    };

    void addViews() override;
    void addBlendSlider();
    void addFirstOrderBox();
    void addTestControls();
    void addVolumeFader();
    void addRigChoice();

    RigDecoderPlugin* plugin;
    Bitmap* background = nullptr;
    Bitmap* pictures[kPictureCount] = {};  // bitmaps 129 to 137 while open
};
