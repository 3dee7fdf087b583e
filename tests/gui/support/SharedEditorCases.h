// The cases every editor library shares, one row per library: a click on the splash area
// shows the splash (or about screen) over the whole editor until the next click, which only
// hides it; and at 200 % (the host's factor) the editor is twice the size and draws the 2x
// art at twice the places, the splash too. A test program compiles SharedEditorCases.cpp and
// instantiates SharedEditorCases with its rows.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "DisplayScale.h"
#include "Geometry.h"
#include "TwinEditor.h"

struct SharedEditorCase {
    const char* library;  // the editor library; its headless twin is loaded
    int widthPx, heightPx;
    const char* splash;  // its bitmap under resources/
    Point splashClick;   // shows the splash
    Point underSplash;   // a control under the splash: a click there only hides it
    std::vector<std::pair<std::int32_t, float>> settings;  // parameter values set before opening
    // The open editor at `scale` with those settings against its art: "same", or what differs.
    std::function<std::string(TwinEditor& editor, DisplayScale scale)> art;
};

inline void PrintTo(const SharedEditorCase& c, std::ostream* os) { *os << c.library; }

class SharedEditorCases : public ::testing::TestWithParam<SharedEditorCase> {
protected:
    void SetUp() override { headless::reset(); }
};

// One piece of an editor's art: `bitmap` (under resources/) drawn at `at` from `sourceTop`
// rows down, in designed pixels.
struct ArtPiece {
    const char* bitmap;
    Rect at;
    int sourceTop;
};
// A row's `art`: every piece at its place, from the bitmap drawn for the editor's scale.
std::function<std::string(TwinEditor&, DisplayScale)> showsPieces(std::vector<ArtPiece> pieces);
