/*
 * Loads an editor library's headless twin through TestHost and drives its editor on the shared
 * headless toolkit. open instantiates if needed, opens the editor into a pretend parent, then
 * paints and idles once. Input is scripted as device-pixel mouse states queued on the backend,
 * followed by a click and an idle. The frame is reached through the loaded plug-in object, and
 * pixels come from the current headless window.
 */
#include "TwinEditor.h"

#include "AudioEffect.h"
#include "GuiEditor.h"

namespace {
Point toScreen(Point frame) {
    return Point(frame.h + headless::kWindowScreenOrigin.h, frame.v + headless::kWindowScreenOrigin.v);
}
// Returned when there is no window or no pixels, so pixels() can always hand out a reference.
const RasterImage kEmpty;
}  // namespace

// Loads "test-only/<library>_headless" from where the build places plug-ins.
TwinEditor::TwinEditor(const std::string& library) : host(testhost::pluginPath("test-only/" + library + "_headless")) {}

TwinEditor::TwinEditor(const AtPath& twin) : host(twin.path) {}

// The window is taken from the last one the backend created, right after effEditOpen; any failed
// step returns false.
bool TwinEditor::open() {
    if (!host.loaded()) return false;
    if (!host.effect() && !host.instantiateAndStart()) return false;
    if (host.dispatch(effEditOpen, 0, 0, &parent) != 1) return false;
    window = headless::lastCreatedWindow();
    if (!window) return false;
    headless::paint(window);
    idle();
    return true;
}

// When the frame exists, window follows it, because an idle may rebuild the window.
void TwinEditor::idle() {
    host.dispatch(effEditIdle);
    if (EditorFrame* f = frame()) window = f->getWindow();
}

// A plug-in instance must exist before the scale can be sent.
bool TwinEditor::setHostScale(float factor) {
    if (!host.effect() && !host.instantiateAndStart()) return false;
    return host.sendDisplayScale(factor);
}

// Designed points are mapped with the frame's scale, or with the default scale while closed. A
// click with an empty path queues from, from again, then a release there.
void TwinEditor::drag(Point designedFrom, const std::vector<Point>& designedPath, int buttons) {
    const DisplayScale scale = frame() ? frame()->getScale() : DisplayScale();
    const Point from = scale.toDevice(designedFrom);
    std::vector<Point> path;
    for (Point p : designedPath) path.push_back(scale.toDevice(p));
    // The drag loop reads the buttons, then uses the pointer read before: each point is
    // queued once and the last one rests once more before the release.
    headless::setInput({0, toScreen(from)});
    headless::queueInput({buttons, toScreen(from)});
    for (Point p : path) headless::queueInput({buttons, toScreen(p)});
    const Point last = toScreen(path.empty() ? from : path.back());
    headless::queueInput({buttons, last});
    headless::queueInput({0, last});
    headless::click(window, from);
    idle();
}

void TwinEditor::close() {
    host.dispatch(effEditClose);
    window = nullptr;
}

// Walks from the AEffect object to the plug-in's editor. A dynamic_cast gives null when that
// editor is not a GuiEditor.
EditorFrame* TwinEditor::frame() const {
    if (!host.effect()) return nullptr;
    auto* plugin = static_cast<AudioEffect*>(host.effect()->object);
    auto* editor = dynamic_cast<GuiEditor*>(plugin->getEditorPointer());
    return editor ? editor->getFrame() : nullptr;
}

std::uint32_t TwinEditor::pixel(int x, int y) const { return pixels().at(x, y); }

const RasterImage& TwinEditor::pixels() const {
    const RasterImage* image = window ? headless::windowPixels(window) : nullptr;
    return image ? *image : kEmpty;
}
