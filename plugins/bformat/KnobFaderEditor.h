// An editor with a background, a title strip whose click shows a splash picture, filmstrip
// knobs from one strip and a fader: it keeps those bitmaps for its whole life, in the order
// splash, knob strip, fader track, fader handle.
#pragma once

#include "GuiEditor.h"
#include "TitleStrip.h"

class Bitmap;

namespace bformat {

class KnobFaderEditor : public GuiEditor {
public:
    struct BitmapIds {
        int background, splash, knobStrip, faderTrack, faderHandle;
    };

protected:
    KnobFaderEditor(AudioEffectX* effect, const BitmapIds& ids) : GuiEditor(effect) {
        useBackground(ids.background);
        useTitleStrip(kTitleStripHeightPx);
        splash = keepBitmap(ids.splash);
        knobStrip = keepBitmap(ids.knobStrip);
        faderTrack = keepBitmap(ids.faderTrack);
        faderHandle = keepBitmap(ids.faderHandle);
    }

    Bitmap* splash = nullptr;
    Bitmap* knobStrip = nullptr;
    Bitmap* faderTrack = nullptr;
    Bitmap* faderHandle = nullptr;
};

}  // namespace bformat
