/*
 * Supplies the default behaviour of a drawable view. The event hooks do nothing and decline drops
 * and wheel turns. update draws only when dirty and then clears the flag, and resizing marks the
 * view dirty. The reference count starts at 1: release deletes the view when the count drops to
 * zero and ignores calls once it is not above zero.
 */
#include "View.h"

#include "EditorFrame.h"

// The hit area starts equal to the size; resize later changes only the size.
View::View(const Rect& viewSize) : size(viewSize), hitArea(viewSize) {}

View::~View() = default;

void View::draw(DrawContext*) {}

void View::mouseDown(DrawContext*, Point&) {}

void View::update(DrawContext* context) {
    if (!needsRedraw()) return;
    draw(context);
    markDirty(false);
}

bool View::onDrop(DrawContext*, void**, std::int32_t, std::int32_t, Point) { return false; }

bool View::onWheel(DrawContext*, const Point&, float) { return false; }

void View::loseFocus(DrawContext*) {}

void View::gainFocus(DrawContext*) {}

bool View::needsRedraw() { return dirty; }

void View::markDirty(bool flag) { dirty = flag; }

void View::setMouseEnabled(bool enabled) { mouseEnabled = enabled; }

bool View::getMouseEnabled() { return mouseEnabled; }



void View::setTransparent(bool flag) { transparent = flag; }

bool View::isTransparent() { return transparent; }

void View::resize(const Rect& rect) {
    size = rect;
    markDirty(true);
}

void View::setFrame(EditorFrame* newFrame) { frame = newFrame; }

GuiEditor* View::getEditor() { return frame ? frame->getEditor() : nullptr; }

bool View::onRemoved(View*) { return true; }

bool View::onAttached(View*) { return true; }

void View::release() {
    if (referenceCount <= 0) return;
    if (--referenceCount == 0) delete this;
}

void View::retain() { ++referenceCount; }

std::int32_t View::getReferenceCount() { return referenceCount; }
