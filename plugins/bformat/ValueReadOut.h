// The value read-out of the suite's editors (the zoom's displays, the binaural monitor's
// read-outs): white text in the toolkit's font 4 on black, in a blue frame, its text made
// from the bound parameter's value. Only editor sources include this (it needs the toolkit).
#pragma once

#include "ValueDisplay.h"

namespace bformat {

inline ValueDisplay* newValueReadOut(const Rect& size, ValueDisplay::ValueToText valueToText) {
    constexpr int kStyle = 1;
    constexpr int kFontId = 4;
    auto* display = new ValueDisplay(size, nullptr, kStyle);
    display->setFont(kFontId);
    display->setFontColour(colours::white);
    display->setBackColour(colours::black);
    display->setFrameColour(colours::blue);
    display->setValueToText(valueToText);
    return display;
}

}  // namespace bformat
