// Pointer, modifier, time and cursor services on X11.
#include <X11/Xutil.h>
#include <X11/cursorfont.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <iterator>
#include <string>

#include "X11Backend.h"

namespace {

// The X server's double-click time is a toolkit setting, not a server one.
constexpr std::uint32_t kDoubleClickMs = 400;

// Fills mask with the button and modifier state and rootX/rootY with the pointer's position on the
// default root window. Returns false with no display, or when XQueryPointer answers False because
// the pointer is on another screen.
bool queryPointer(unsigned& mask, int& rootX, int& rootY) {
    Display* dpy = x11::display();
    if (!dpy) return false;
    Window root, child;
    int winX, winY;
    return XQueryPointer(dpy, DefaultRootWindow(dpy), &root, &child, &rootX, &rootY, &winX, &winY, &mask);
}

// Predicate for XCheckIfEvent. It matches only left-button presses on windows the backend tracks,
// so every other event stays queued in its order.
Bool isLeftButtonPress(Display*, XEvent* event, XPointer) {
    return event->type == ButtonPress && event->xbutton.button == Button1 && x11::findWindow(event->xany.window);
}

}  // namespace

void x11::noteEventTime() { x11::backend().lastEventTickMs = platform::tickCountMs(); }

// Translates X state bits into the toolkit's flags; Mod1 counts as Alt and every other bit is
// dropped. For example, Button1Mask|ShiftMask gives kLeftButton|kShift.
int x11::mouseBits(unsigned state) {
    int bits = 0;
    if (state & Button1Mask) bits |= platform::kLeftButton;
    if (state & Button2Mask) bits |= platform::kMiddleButton;
    if (state & Button3Mask) bits |= platform::kRightButton;
    if (state & ShiftMask) bits |= platform::kShift;
    if (state & ControlMask) bits |= platform::kControl;
    if (state & Mod1Mask) bits |= platform::kAlt;
    return bits;
}

namespace platform {

// A press being delivered is answered for by X11PressReplay's rule.
int readMouseButtons() {
    unsigned mask = 0;
    int x, y;
    if (!queryPointer(mask, x, y)) return 0;
    return x11::buttonsDuringPress(x11::mouseBits(mask));
}

Point cursorScreenPosition() {
    unsigned mask = 0;
    int x = 0, y = 0;
    if (!queryPointer(mask, x, y)) return Point();
    return Point(x, y);
}

std::uint32_t tickCountMs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    // The millisecond count wraps to 32 bits about every 49.7 days; callers that compare times by
    // unsigned subtraction still get the right difference across the wrap.
    return std::uint32_t(std::uint64_t(ts.tv_sec) * 1000u + std::uint64_t(ts.tv_nsec) / 1000000u);
}

void sleepMs(std::uint32_t ms) {
    timespec ts{time_t(ms / 1000), long(ms % 1000) * 1000000L};
    // When a signal interrupts it, nanosleep writes the unslept remainder back into ts, so each
    // retry sleeps only for what is left.
    while (nanosleep(&ts, &ts) != 0) {
    }
}

std::uint32_t doubleClickTimeMs() { return kDoubleClickMs; }
std::uint32_t lastMessageTimeMs() { return x11::backend().lastEventTickMs; }

bool takeLeftButtonDown() {
    Display* dpy = x11::display();
    if (!dpy) return false;
    XEvent event;
    // Removes only the first matching press without blocking and leaves earlier and later events
    // queued.
    if (!XCheckIfEvent(dpy, &event, isLeftButtonPress, nullptr)) return false;
    x11::noteEventTime();
    return true;
}

void* standardCursor(CursorKind kind) {
    // Indexed by CursorKind; slot 0 holds no shape, and kinds at or below kParentCursor are
    // refused before this table is read.
    static const unsigned shapes[kCursorKindCount] = {0,
                                                      XC_watch,
                                                      XC_sb_h_double_arrow,
                                                      XC_sb_v_double_arrow,
                                                      XC_fleur,
                                                      XC_bottom_left_corner,
                                                      XC_bottom_right_corner};
    Display* dpy = x11::display();
    if (kind <= kParentCursor || kind >= kCursorKindCount || !dpy) return nullptr;
    x11::Backend& state = x11::backend();
    // Cursor ids belong to one connection, so a cache made on an earlier, closed connection is
    // cleared instead of being reused.
    if (state.cursorsMadeOn != dpy) {
        std::fill(std::begin(state.cursors), std::end(state.cursors), Cursor(0));
        state.cursorsMadeOn = dpy;
    }
    Cursor& cursor = state.cursors[kind];
    // Each shape is created once per connection, on first request.
    if (!cursor) cursor = XCreateFontCursor(dpy, shapes[kind]);
    // The Cursor id travels as an opaque pointer; applyCursor turns it back into a Cursor.
    return reinterpret_cast<void*>(std::uintptr_t(cursor));
}

void* currentCursor(NativeWindow* window) {
    return window ? reinterpret_cast<void*>(std::uintptr_t(window->cursor)) : nullptr;
}

void applyCursor(NativeWindow* window, void* cursor) {
    Display* dpy = x11::display();
    if (!window || !window->xid || !dpy) return;
    // A null cursor becomes id 0, which undefines the window's cursor so X shows the parent's
    // instead.
    window->cursor = Cursor(reinterpret_cast<std::uintptr_t>(cursor));
    if (window->cursor)
        XDefineCursor(dpy, window->xid, window->cursor);
    else
        XUndefineCursor(dpy, window->xid);
    // Flushes so the change is seen without waiting for a later request.
    XFlush(dpy);
}

// The desktop's font scaling: the Xft.dpi resource that desktops set on the root window
// when the user chooses a scale.
int screenDpi(void*) {
    Display* dpy = x11::display();
    const char* resources = dpy ? XResourceManagerString(dpy) : nullptr;
    if (!resources) return 0;
    const std::string kKey = "Xft.dpi:";
    const std::string all(resources);
    // A match counts only at the start of a line. For example, "Xft.dpi:\t144.6" passes the tab
    // through strtod and rounds 144.6+0.5 down to 145; a missing key gives 0.
    for (std::size_t at = all.find(kKey); at != std::string::npos; at = all.find(kKey, at + 1))
        if (at == 0 || all[at - 1] == '\n') return int(std::strtod(all.c_str() + at + kKey.size(), nullptr) + 0.5);
    return 0;
}

// Nothing needs setting up or tearing down on X11.
void initialiseComponentObjects() {}
void uninitialiseComponentObjects() {}

}  // namespace platform
