// The decoder's editor: a 326 x 126 picture with an eight-position switch that chooses the
// layout, a picture of the chosen layout beside it, and a click area that shows a splash
// picture over the whole panel until the next click.
#pragma once

#include "GuiEditor.h"

class Bitmap;

class DecoderEditor : public GuiEditor {
public:
    explicit DecoderEditor(AudioEffectX* effect);

private:
    void addViews() override;

    Bitmap* splashPicture = nullptr;
};
