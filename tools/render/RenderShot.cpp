// render shot: opens a library's editor as a host does, in a window of its own on the
// current X display, lets it draw, saves the window as PNG and closes it.
#include <chrono>
#include <cstdlib>
#include <thread>

#include "PngWriter.h"
#include "RasterImage.h"
#include "RenderCommon.h"

// After the project headers: Xlib defines macros such as None and Bool.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace render {

namespace {

// Eight idle passes 20 ms apart give the editor about 160 ms of idle calls and server round trips
// to draw before the window is read.
constexpr int kIdlePasses = 8;
constexpr auto kIdleInterval = std::chrono::milliseconds(20);

// Opens the display named by the DISPLAY environment variable on construction and closes it on
// destruction, so a throw anywhere after runShot creates it still closes the connection; display
// stays null when no display can be opened.
struct DisplayConnection {
    Display* display = XOpenDisplay(nullptr);
    ~DisplayConnection() {
        if (display) XCloseDisplay(display);
    }
};

// The editor's size from effEditGetRect; throws when the library has no usable editor.
void editorSize(testhost::TestHost& host, const std::string& library, int& widthPx, int& heightPx) {
    if (!(host.effect()->flags & effFlagsHasEditor)) throw UsageError(library + " has no editor");
    ERect* rect = nullptr;
    if (host.dispatch(effEditGetRect, 0, 0, &rect) == 0 || !rect)
        throw UsageError(library + " does not tell the size of its editor");
    // For example a rectangle with left 0, top 0, right 400 and bottom 300 gives 400 x 300.
    widthPx = rect->right - rect->left;
    heightPx = rect->bottom - rect->top;
    // Both sides are later cast to unsigned for the window and the image, so a negative width from
    // right < left has to be stopped here.
    if (widthPx <= 0 || heightPx <= 0 || widthPx > 8192 || heightPx > 8192)
        throw UsageError(library + " reports an editor size of " + std::to_string(widthPx) + " x " +
                         std::to_string(heightPx));
}

RasterImage captureWindow(Display* display, Window window, int widthPx, int heightPx) {
    // Reads the whole window at once as a ZPixmap and copies it pixel by pixel, keeping only the
    // low 24 bits of each value.
    XImage* image = XGetImage(display, window, 0, 0, unsigned(widthPx), unsigned(heightPx), AllPlanes, ZPixmap);
    if (!image) throw std::runtime_error("the editor's window could not be read");
    RasterImage out(widthPx, heightPx);
    for (int y = 0; y < heightPx; ++y)
        for (int x = 0; x < widthPx; ++x) out.at(x, y) = std::uint32_t(XGetPixel(image, x, y)) & 0xFFFFFFu;
    XDestroyImage(image);
    return out;
}

}  // namespace

int runShot(const ShotOptions& options) {
    std::unique_ptr<testhost::TestHost> host = loadPlugin(options.library);
    // The scale goes out before effEditGetRect is asked, so the size read next is the one the
    // library reports after it; 150 becomes 1.5.
    if (options.scalePercent > 0) host->sendDisplayScale(float(options.scalePercent) / 100.0f);
    int widthPx = 0, heightPx = 0;
    editorSize(*host, options.library, widthPx, heightPx);
    // Settings are applied before the editor opens, so it draws them from the start.
    for (const auto& [name, text] : options.settings)
        host->setParameter(findParameter(*host, name), parseValue(text, name));

    DisplayConnection connection;
    if (!connection.display) throw UsageError("no X display to open the editor on (set DISPLAY or use xvfb-run)");
    Display* display = connection.display;
    const Window window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, unsigned(widthPx),
                                              unsigned(heightPx), 0, 0, 0x000000);
    XStoreName(display, window, options.library.c_str());
    XMapWindow(display, window);
    // XSync waits until the server has processed the creation and mapping before the window id is
    // handed to the library.
    XSync(display, False);

    // The window id goes to the library as the pointer argument; on refusal the window is
    // destroyed here and the display closes as connection unwinds.
    if (host->dispatch(effEditOpen, 0, 0, reinterpret_cast<void*>(window)) == 0) {
        XDestroyWindow(display, window);
        throw UsageError(options.library + " did not open its editor");
    }
    for (int i = 0; i < kIdlePasses; ++i) {
        host->dispatch(effEditIdle);
        XSync(display, False);
        std::this_thread::sleep_for(kIdleInterval);
    }
    // The window is read while the editor is still open, before effEditClose.
    const RasterImage pixels = captureWindow(display, window, widthPx, heightPx);
    host->dispatch(effEditClose);
    XDestroyWindow(display, window);
    XSync(display, False);
    host->close();
    // The PNG is written only after the editor and the plug-in are closed.
    if (!writePng(options.output, pixels)) throw UsageError("cannot write " + options.output);
    return 0;
}

}  // namespace render
