/*
 * Implements shared control behaviour. A change is detected by comparing value with the last drawn
 * oldValue, and a store counter keeps update correct against concurrent setValue calls. Wheel and
 * reset edits clamp or restore the value and tell the listener only when a redraw is due. Edit
 * begin and end go to the frame under the control's tag.
 */
#include "Control.h"

#include "Bitmap.h"
#include "DrawContext.h"
#include "EditorFrame.h"
#include "Platform.h"

namespace {
constexpr int kResetButtons = platform::kLeftButton | platform::kControl;  // exactly 17
}

Control::Control(const Rect& controlSize, ControlListener* owner, std::int32_t controlTag, Bitmap* bitmap)
    : View(controlSize), listener(owner), tag(controlTag), background(bitmap) {
    if (background) background->retain();
}

Control::~Control() {
    if (background) background->release();
}

bool Control::needsRedraw() { return value != oldValue || View::needsRedraw(); }

void Control::update(DrawContext* context) {
    if (!needsRedraw()) return;
    // Acquire: the draw's reads of the value cannot move before this count is read.
    const std::uint32_t storesBefore = valueStores.load(std::memory_order_acquire);
    draw(context);
    markDirty(false);
    // Pairs with the fence in countValueStore: a stored value the draw read brings its count.
    std::atomic_thread_fence(std::memory_order_acquire);
    // E.g. the count is 7 before the draw and a setValue during it makes 8: the control is marked
    // dirty again even if the draw already showed the new value.
    if (valueStores.load(std::memory_order_relaxed) != storesBefore) markDirty(true);
}

void Control::countValueStore() {
    valueStores.fetch_add(1, std::memory_order_relaxed);
    std::atomic_thread_fence(std::memory_order_release);
}

void Control::markDirty(bool flag) {
    View::markDirty(flag);
    if (flag)
        oldValue = value == -1.0f ? 0.0f : -1.0f;
    else
        oldValue = value;
}

bool Control::onWheel(DrawContext* context, const Point&, float distance) {
    if (!mouseEnabled) return false;
    const bool fine = context && (context->readMouseButtons() & platform::kShift);
    // E.g. distance 1 with the default increment 0.1 moves 0.1, or 0.01 with Shift.
    value += distance * wheelIncrement * (fine ? 0.1f : 1.0f);
    clampValue();
    notifyIfDirty(context);
    return true;
}

void Control::serviceDuringDrag() {
    if (frame) frame->serviceDuringDrag();
}

void Control::setBackgroundBitmap(Bitmap* bitmap) {
    if (background) background->release();
    background = bitmap;
    if (background) background->retain();
}

void Control::clampValue() {
    if (value < minimum) value = minimum;
    if (value > maximum) value = maximum;
}

bool Control::leftClickAccepted(int buttons) const { return mouseEnabled && (buttons & platform::kLeftButton); }

bool Control::takeResetGesture(DrawContext* context, int buttons) {
    // Any extra button or modifier makes this an ordinary click.
    if (buttons != kResetButtons) return false;
    value = defaultValue;
    notifyIfDirty(context);
    return true;
}

void Control::notifyIfDirty(DrawContext* context) {
    // The listener hears only when needsRedraw is true, so a wheel step clamped at a limit on an
    // already drawn control stays silent.
    if (needsRedraw()) notify(context);
}

void Control::notify(DrawContext* context) {
    if (listener) listener->controlChanged(context, this);
}

void Control::beginEdit() {
    if (frame) frame->beginEdit(tag);
}

void Control::endEdit() {
    if (frame) frame->endEdit(tag);
}

void Control::drawBackground(DrawContext* context, Bitmap* bitmap, Point source) {
    if (!context || !bitmap) return;
    if (transparent)
        bitmap->drawKeyed(*context, size, source);
    else
        bitmap->draw(*context, size, source);
}
