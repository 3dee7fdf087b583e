/*
 * Opens one Xlib connection per session and hosts the editor in a grey parent window, where the
 * editor appears as the parent's only child. The parent's child list is queried each time, so
 * capture, toScreen and childCount see the current child. Clicks and drags are faked with XTest.
 * The press is sent on this connection, and the release and moves come from a second connection on
 * another thread while effEditIdle runs here; that idle is joined before the call returns.
 * pressAndRelease instead sends everything at once and leaves delivery to the editor's next idle.
 */
#include "X11Session.h"

#include <chrono>
#include <thread>

// After the project headers: Xlib defines macros such as None and Bool.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace {
// The parent's background pixel.
constexpr unsigned long kParentGrey = 0x808080;

// Xvfb on a loaded machine now and then refuses a connection: try a few times before
// deciding there is no server.
Display* openDisplay() {
    // Up to 10 attempts, 20 ms apart, so about 200 ms in all before giving up.
    for (int attempt = 0; attempt < 10; ++attempt) {
        if (Display* display = XOpenDisplay(nullptr)) return display;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return nullptr;
}

// Presses or releases the key of an X keysym; 0 is no key.
void holdKey(Display* connection, unsigned long keysym, bool down) {
    // A keysym of 0 holds no key, which lets callers pass 0 for a plain click.
    if (keysym) XTestFakeKeyEvent(connection, XKeysymToKeycode(connection, keysym), down, 0);
}
}  // namespace

X11Session::X11Session() : display(openDisplay()) {}

// Without a display nothing was created, so there is nothing to free.
X11Session::~X11Session() {
    if (!display) return;
    destroyParent();
    XCloseDisplay(display);
}

// Any earlier parent is destroyed first. XSync makes the window exist on the server before its ID
// is handed to an editor.
void X11Session::createParent(int widthPx, int heightPx) {
    destroyParent();
    parent = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, unsigned(widthPx), unsigned(heightPx), 0, 0,
                                 kParentGrey);
    XMapWindow(display, parent);
    XSync(display, False);
}

void X11Session::destroyParent() {
    if (!parent) return;
    XDestroyWindow(display, parent);
    XSync(display, False);
    parent = 0;
}

// No parent or a failed query gives an empty list; the server's array is copied and then freed
// with XFree.
std::vector<X11Session::WindowId> X11Session::children() const {
    Window root, parentOut, *list = nullptr;
    unsigned count = 0;
    if (!parent || !XQueryTree(display, parent, &root, &parentOut, &list, &count)) return {};
    std::vector<WindowId> out(list, list + count);
    if (list) XFree(list);
    return out;
}

// Gives 0 unless the parent has exactly one child.
X11Session::WindowId X11Session::childWindow() const {
    const std::vector<WindowId> all = children();
    return all.size() == 1 ? all[0] : 0;
}

int X11Session::childCount() const { return int(children().size()); }

// Captures the child from its top-left corner. The result is an empty image when there is not
// exactly one child or XGetImage fails, and every pixel keeps only its low 24 bits.
RasterImage X11Session::capture(int widthPx, int heightPx) const {
    RasterImage out;
    const Window child = childWindow();
    if (!child) return out;
    XImage* image = XGetImage(display, child, 0, 0, unsigned(widthPx), unsigned(heightPx), AllPlanes, ZPixmap);
    if (!image) return out;
    out = RasterImage(widthPx, heightPx);
    for (int y = 0; y < heightPx; ++y)
        for (int x = 0; x < widthPx; ++x) out.at(x, y) = std::uint32_t(XGetPixel(image, x, y)) & 0xFFFFFF;
    XDestroyImage(image);
    return out;
}

// Checks done after each idle and sync, sleeping 10 ms between passes, and gives up after passes
// tries.
bool X11Session::idleUntil(testhost::TestHost& host, const std::function<bool()>& done, int passes) {
    for (int i = 0; i < passes; ++i) {
        host.dispatch(effEditIdle);
        XSync(display, False);
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

void X11Session::clickAt(testhost::TestHost& host, Point framePoint, bool control) {
    click(host, framePoint, control ? XK_Control_L : 0, nullptr);
}

void X11Session::chooseFromPopup(testhost::TestHost& host, Point framePoint, Point screenItem) {
    click(host, framePoint, 0, &screenItem);
}

// The thread opens its own connection rather than sharing this session's Display. The key is
// pressed before the button and released after it. The optional second click uses a screen point
// as given, untranslated, 300 ms after the release.
void X11Session::click(testhost::TestHost& host, Point framePoint, unsigned long key, const Point* then) {
    const Point at = toScreen(framePoint);
    XTestFakeMotionEvent(display, DefaultScreen(display), at.h, at.v, 0);
    holdKey(display, key, true);
    XTestFakeButtonEvent(display, 1, True, 0);
    XSync(display, False);
    const bool second = then != nullptr;
    const Point next = second ? *then : Point();
    std::thread releaser([key, second, next] {
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        Display* other = XOpenDisplay(nullptr);
        if (!other) return;
        XTestFakeButtonEvent(other, 1, False, 0);
        holdKey(other, key, false);
        XSync(other, False);
        if (second) {
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            XTestFakeMotionEvent(other, DefaultScreen(other), next.h, next.v, 0);
            XTestFakeButtonEvent(other, 1, True, 0);
            XTestFakeButtonEvent(other, 1, False, 0);
            XSync(other, False);
        }
        XCloseDisplay(other);
    });
    host.dispatch(effEditIdle);
    releaser.join();
}

// The path is sent one point every 20 ms from the thread's own connection, and the key is released
// after the button.
void X11Session::dragAt(testhost::TestHost& host, Point from, const std::vector<Point>& path, unsigned long heldKey) {
    const Point start = toScreen(from);
    std::vector<Point> screenPath;
    for (Point p : path) screenPath.push_back(toScreen(p));
    XTestFakeMotionEvent(display, DefaultScreen(display), start.h, start.v, 0);
    holdKey(display, heldKey, true);
    XTestFakeButtonEvent(display, 1, True, 0);
    XSync(display, False);
    std::thread mover([screenPath, heldKey] {
        Display* other = XOpenDisplay(nullptr);
        if (!other) return;
        for (Point p : screenPath) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            XTestFakeMotionEvent(other, DefaultScreen(other), p.h, p.v, 0);
            XSync(other, False);
        }
        // The editor's drag loop must see the pointer rest at the end before the release,
        // also when a busy machine makes one of its passes slow.
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        XTestFakeButtonEvent(other, 1, False, 0);
        holdKey(other, heldKey, false);
        XSync(other, False);
        XCloseDisplay(other);
    });
    host.dispatch(effEditIdle);
    mover.join();
}

// The press, the hold and the release all happen on this thread without an idle. For 0 ms of hold
// both events go out together.
void X11Session::pressAndRelease(Point framePoint, int holdMs, unsigned long heldKey) {
    const Point at = toScreen(framePoint);
    XTestFakeMotionEvent(display, DefaultScreen(display), at.h, at.v, 0);
    holdKey(display, heldKey, true);
    XTestFakeButtonEvent(display, 1, True, 0);
    XSync(display, False);
    std::this_thread::sleep_for(std::chrono::milliseconds(holdMs));
    XTestFakeButtonEvent(display, 1, False, 0);
    holdKey(display, heldKey, false);
    XSync(display, False);
}

// Maps a point from the child window's coordinates to the root window's.
Point X11Session::toScreen(Point p) const {
    int x = 0, y = 0;
    Window unused;
    XTranslateCoordinates(display, childWindow(), DefaultRootWindow(display), p.h, p.v, &x, &y, &unused);
    return Point(x, y);
}

// Each keysym is pressed and released in turn, with one sync after the last.
void X11Session::typeKeys(const std::vector<unsigned long>& keysyms) {
    for (unsigned long key : keysyms) {
        const KeyCode code = XKeysymToKeycode(display, key);
        XTestFakeKeyEvent(display, code, True, 0);
        XTestFakeKeyEvent(display, code, False, 0);
    }
    XSync(display, False);
}

void X11Session::sync() const { XSync(display, False); }
