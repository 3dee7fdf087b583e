// Automation playing while an editor opens, as a host plays it: one thread sets parameters
// and processes blocks (as hosts do during automation playback) while the user-interface
// thread opens the editor, idles it and closes it. Once the automation has stopped and the
// editor has idled, it must show what an editor opened afresh with the same values shows:
// a change that landed while the frame and its controls were being made may not be lost.
#pragma once

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "RasterImage.h"
#include "TestHost.h"

namespace storm {

// One editor library and the parameters the storm moves (the rig decoder's loudspeaker
// test controls start at off whatever the plug-in holds, so the storm leaves them alone).
struct EditorCase {
    const char* library;
    std::vector<std::int32_t> stillParameters;
};
const std::vector<EditorCase>& editorCases();
void PrintTo(const EditorCase& c, std::ostream* os);

// How a test drives the editor of `host` in its window system.
struct EditorWindow {
    std::function<bool()> open;  // true when the editor opened
    std::function<void()> idle;  // one idle pass of the host, with the window system's events
    std::function<RasterImage()> capture;
    std::function<void()> close;
};

struct Outcome {
    int rounds = 0;
    int failedOpens = 0;
    int staleRounds = 0;  // the stormed editor never came to show the fresh editor's picture
    std::string firstStale;  // which round, and where the pictures differ
};

// Plays `rounds` rounds of automation over an open, each ending at a different point of it.
Outcome playRounds(testhost::TestHost& host, const EditorCase& editor, const EditorWindow& window, int rounds);

}  // namespace storm
