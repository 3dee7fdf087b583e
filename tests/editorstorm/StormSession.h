// The window system a storm test program drives one editor library in: its headless twin,
// a real X11 window or a real Win32 window. Each program links one implementation.
#pragma once

#include <memory>
#include <string>

#include "AutomationStorm.h"
#include "TestHost.h"

class StormSession {
public:
    virtual ~StormSession() = default;
    // False when the window system is not there (no X server): the test skips.
    virtual bool available() const = 0;
    // The loaded library with its plug-in instantiated and started, or an error.
    virtual testhost::TestHost& host() = 0;
    virtual storm::EditorWindow window() = 0;
};

std::unique_ptr<StormSession> openStormSession(const std::string& library);
