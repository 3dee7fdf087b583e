// What readMouseButtons answers while a button press is being delivered.
//
// Events are taken off the queue only when the host idles, so a short click may already
// be over, release included, when its press reaches a control. Controls ask for the button
// state to accept a click and then poll it until the button is up; asking the server alone
// would lose such a click. The rule, for the press being delivered:
// - while the server shows its button down, the answer is the server's (drags, Shift and
//   Control-click behave as they always did);
// - once the server shows it up, the press is answered as held, with the buttons and
//   modifiers it was last seen with, through the first two answers (a control's acceptance
//   read and the first check of its tracking loop, so the loop runs once); and, for a press
//   that was already over at delivery, for as long as it was really held (release time
//   minus press time on the server's clock, counted from the delivery), once its release
//   has been taken from the queue;
// - after that, and outside a delivery, the answer is the server's.
#include "X11Backend.h"

namespace {

// Two answers cover a control's acceptance read and its tracking loop's first check.
constexpr int kAnswersHeldAtLeast = 2;

int buttonBit(unsigned button) {
    switch (button) {
        case Button1: return platform::kLeftButton;
        case Button2: return platform::kMiddleButton;
        case Button3: return platform::kRightButton;
        default: return 0;
    }
}

Bool isReleaseOf(Display*, XEvent* event, XPointer button) {
    return event->type == ButtonRelease && event->xbutton.button == *reinterpret_cast<unsigned*>(button) &&
           x11::findWindow(event->xany.window);
}

// The release is in the queue by now when it came to us: the server's answer that the
// button is up came after it.
void takeRelease(x11::DeliveredPress& press) {
    Display* dpy = x11::backend().connection;
    XEvent release;
    if (press.releaseTaken || !dpy) return;
    if (!XCheckIfEvent(dpy, &release, isReleaseOf, reinterpret_cast<XPointer>(&press.button))) return;
    press.releaseTaken = true;
    press.heldMs = std::uint32_t(release.xbutton.time - press.pressTime);
}

bool stillReplayed(const x11::DeliveredPress& press) {
    if (press.answers < kAnswersHeldAtLeast) return true;
    if (press.seenDownLive || !press.releaseTaken) return false;
    return platform::tickCountMs() - press.deliveredTickMs < press.heldMs;
}

}  // namespace

namespace x11 {

PressDelivery::PressDelivery(const XButtonEvent& event) : outer(backend().press) {
    DeliveredPress& press = backend().press;
    press = DeliveredPress();
    press.active = true;
    press.button = event.button;
    // The event's state is from just before the press: add the pressed button.
    press.heldBits = mouseBits(event.state) | buttonBit(event.button);
    press.pressTime = event.time;
    press.deliveredTickMs = platform::tickCountMs();
}

PressDelivery::~PressDelivery() { backend().press = outer; }

int buttonsDuringPress(int live) {
    DeliveredPress& press = backend().press;
    if (!press.active) return live;
    if (live & buttonBit(press.button)) {
        press.seenDownLive = true;
        press.heldBits = live;
        ++press.answers;
        return live;
    }
    takeRelease(press);
    if (!stillReplayed(press)) {
        press.active = false;
        return live;
    }
    ++press.answers;
    return press.heldBits;
}

}  // namespace x11
