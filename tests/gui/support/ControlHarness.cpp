/*
 * Runs an in-process plug-in on the headless backend and records what it sends to its host. The
 * host callback answers the version query and appends every other call to one process-wide list,
 * which gestureOpcodes filters and Fixture clears. A Fixture builds the Plugin, which owns a
 * ListeningEditor, opens that editor through the dispatcher, paints its window once and empties
 * the record, so a test sees only the calls that its own input causes. press scripts the mouse
 * states on the headless backend and then clicks the window.
 */
#include "ControlHarness.h"

#include "DrawContext.h"

namespace harness {
namespace {
// Answers 2400 to the version query without recording it; every other call is appended with its
// index and float argument, and is answered 0.
std::intptr_t recordingHost(AEffect*, std::int32_t opcode, std::int32_t index, std::intptr_t, void*, float opt) {
    if (opcode == audioMasterVersion) return 2400;
    hostCalls().push_back({opcode, index, opt});
    return 0;
}
}  // namespace

// One function-local list serves every plug-in in the process; Fixture clears it when it is built
// and when it is destroyed.
std::vector<HostCall>& hostCalls() {
    static std::vector<HostCall> calls;
    return calls;
}

std::vector<std::int32_t> gestureOpcodes() {
    std::vector<std::int32_t> out;
    for (const HostCall& c : hostCalls())
        if (c.opcode != audioMasterIdle) out.push_back(c.opcode);
    return out;
}

// Adds the headless window origin, so the frame point (10, 5) becomes (10 + origin.h, 5 +
// origin.v).
headless::InputState at(Point p, int buttons) {
    return {buttons, Point(p.h + headless::kWindowScreenOrigin.h, p.v + headless::kWindowScreenOrigin.v)};
}

// The editor rect keeps only the right and bottom edges, as 16-bit values.
ListeningEditor::ListeningEditor(AudioEffectX* effect, Rect size) : GuiEditor(effect), frameSize(size) {
    rect.right = std::int16_t(size.right);
    rect.bottom = std::int16_t(size.bottom);
}

// The frame is created after beginOpen, is owned by this editor and is deleted again in close.
std::int32_t ListeningEditor::open(void* parent) {
    beginOpen(parent);
    frame = new EditorFrame(frameSize, parent, this);
    return 1;
}

void ListeningEditor::close() {
    delete frame;
    frame = nullptr;
}

// Every control is recorded before any check, so a tag of 8 or more, a negative tag, or forwarding
// turned off still lands in changed. Otherwise the value goes through setParameterAutomated and
// the stored value is read back into the control, which is drawn only when it asks to be.
void ListeningEditor::controlChanged(DrawContext* context, Control* control) {
    changed.push_back(control);
    const std::int32_t tag = control->getTag();
    if (!forwardToPlugin || tag < 0 || tag >= Plugin::kParams) return;
    effect->setParameterAutomated(tag, control->getValue());
    control->setValue(effect->getParameter(tag));
    if (control->needsRedraw()) control->draw(context);
}

Plugin::Plugin(Rect frameSize) : AudioEffectX(recordingHost, 1, kParams) {
    editorObject = new ListeningEditor(this, frameSize);
}

Plugin::~Plugin() = default;

// An index outside 0..7 is ignored, and getParameter answers 0 for it.
void Plugin::setParameter(std::int32_t index, float value) {
    if (index >= 0 && index < kParams) values[index] = value;
}

float Plugin::getParameter(std::int32_t index) { return index >= 0 && index < kParams ? values[index] : 0.0f; }

// The backend is reset before the editor opens. The record is cleared last, so the calls made
// while opening and painting are not counted.
Fixture::Fixture(Rect frameSize) : plugin(new Plugin(frameSize)) {
    headless::reset();
    plugin->dispatcher(effEditOpen, 0, 0, &parent, 0.0f);
    window = frame()->getWindow();
    headless::paint(window);
    hostCalls().clear();
}

// The record is cleared after the delete, so calls made while closing don't reach the next
// fixture.
Fixture::~Fixture() {
    delete plugin;
    hostCalls().clear();
}

// For states A and B the queue is A, B, B, then a release at B. The pointer starts at A with no
// buttons held, and the click lands on A's frame point.
void Fixture::press(const std::vector<headless::InputState>& states) {
    if (states.empty()) return;
    headless::setInput({0, states.front().screen});
    for (const headless::InputState& s : states) headless::queueInput(s);
    // The drag loop reads the buttons before it uses the pointer of the previous read:
    // the pointer rests once more before the release, so every listed point is used.
    headless::queueInput(states.back());
    headless::queueInput({0, states.back().screen});
    const Point client(states.front().screen.h - headless::kWindowScreenOrigin.h,
                       states.front().screen.v - headless::kWindowScreenOrigin.v);
    headless::click(window, client);
}

void Fixture::click(Point p, int buttons) { press({at(p, buttons)}); }

// 0xFFFFFFFF means no image or a point outside it; a pixel masked to 24 bits can never equal it.
std::uint32_t Fixture::pixel(int x, int y) {
    const RasterImage* image = headless::windowPixels(window);
    return image && image->inside(x, y) ? image->at(x, y) & 0xFFFFFF : 0xFFFFFFFFu;
}

}  // namespace harness
