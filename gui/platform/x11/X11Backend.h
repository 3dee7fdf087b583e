// The X11 backend. Of the contract (Platform.h, NativeWidgets.h) it implements:
//   X11Window.cpp    window classes (nothing to register), child windows, window canvases,
//                    screen origin, pumpWindowEvents, dispatchOnePendingPaint
//   X11Services.cpp  mouse buttons and position, ticks, sleep, double-click time, last input
//                    time, takeLeftButtonDown, cursors, component objects (no-ops)
//   X11Widgets.cpp   the edit box and the popup menu, drawn by the rasteriser
//   and from the shared rasteriser (platform/raster): bitmap resources and offscreen canvases.
// X11PressReplay.cpp is its own: it keeps a short click's button down while it is handled.
//
// The X11 backend's state and the calls its three parts (windows, services, widgets)
// share. The state is one struct per library (the libraries export only their entry
// point): its own display connection (never the host's), opened on first use and closed
// when the last toolkit window of this library is gone, the live windows, the cursors
// made on that connection, the open edit box, the time of the last input event and the
// press being delivered.
#pragma once

#include <X11/Xlib.h>

#include <cstdint>

#include <memory>
#include <vector>

#include "Platform.h"
#include "RasterImage.h"

namespace platform {

struct NativeWindow {
    Window xid = 0;
    WindowClient* client = nullptr;
    RasterImage backBuffer;
    XImage* image = nullptr;  // wraps backBuffer's pixels for XPutImage
    GC gc = nullptr;
    Cursor cursor = 0;        // 0: the parent's cursor
};
struct NativeEditBox;  // X11Widgets

}  // namespace platform

namespace x11 {

// The button press a frame is handling (X11PressReplay): what readMouseButtons answers
// for it once the server already shows the button up.
struct DeliveredPress {
    bool active = false;
    unsigned button = 0;                // X button number, 1 to 3
    int heldBits = 0;                   // platform::MouseBits answered while it is replayed
    Time pressTime = 0;                 // server time of the press
    std::uint32_t deliveredTickMs = 0;  // local tick when its delivery began
    int answers = 0;                    // readMouseButtons answers given for it
    bool seenDownLive = false;          // some answer came from the server with it down
    bool releaseTaken = false;          // its release has been taken from the queue
    std::uint32_t heldMs = 0;           // release time minus press time, once taken
};

struct Backend {
    Display* connection = nullptr;
    XErrorHandler previousErrorHandler = nullptr;
    int pumpDepth = 0;  // nested pumpWindowEvents calls deliver paint events only
    std::vector<platform::NativeWindow*> windows;
    Cursor cursors[platform::kCursorKindCount] = {};  // by kind, made when first shown
    Display* cursorsMadeOn = nullptr;
    platform::NativeEditBox* openBox = nullptr;  // at most one at a time
    std::uint32_t lastEventTickMs = 0;
    DeliveredPress press;
};
Backend& backend();

Display* display();  // opens the connection when needed; null without an X server
void closeDisplayIfUnused();
platform::NativeWindow* findWindow(Window xid);
// Copies the back buffer to the window.
void present(platform::NativeWindow* window);
// Handles one event for the toolkit windows; false when it was not for them.
bool handleEvent(const XEvent& event);
// Handles one event of an edit box or popup menu (X11Widgets); false when not theirs.
bool handleWidgetEvent(const XEvent& event);
// Records the tick of the last input event delivered (for double-click timing).
void noteEventTime();
// platform::MouseBits of an X button and modifier state mask.
int mouseBits(unsigned state);
// While alive, readMouseButtons answers for this press (X11PressReplay); a press
// delivered inside another's delivery gives the outer one back when it ends.
class PressDelivery {
public:
    explicit PressDelivery(const XButtonEvent& press);
    ~PressDelivery();
    PressDelivery(const PressDelivery&) = delete;
    PressDelivery& operator=(const PressDelivery&) = delete;

private:
    DeliveredPress outer;
};
// readMouseButtons' answer, given the server's live answer `live`.
int buttonsDuringPress(int live);

}  // namespace x11
