/*
 * Implements a fader whose handle travel is value times the pixel range between the minimum and
 * maximum positions. Handle limits derive from the handle offset and the minimum position relative
 * to the control, and are recomputed whenever the offset changes. Drawing composes background and
 * handle on the off-screen surface and copies it into the control's rectangle. mouseDown runs its
 * own drag loop until the left button is released, bracketed by beginEdit and endEdit.
 */
#include "LinearSlider.h"

#include "Bitmap.h"
#include "DrawContext.h"
#include "EditorFrame.h"
#include "OffscreenContext.h"
#include "Platform.h"

LinearSlider::LinearSlider(const Rect& sliderSize, ControlListener* owner, std::int32_t sliderTag,
                           int minimumPosition, int maximumPosition, Bitmap* handle, Bitmap* bitmap, Point offset,
                           int sliderStyle)
    : Control(sliderSize, owner, sliderTag, bitmap),
      backgroundOffset(offset),
      handleBitmap(handle),
      handleWidth(handle ? handle->getWidth() : 1),
      handleHeight(handle ? handle->getHeight() : 1),
      range(maximumPosition - minimumPosition),
      style(sliderStyle),
      minimumPositionOffset(minimumPosition - ((sliderStyle & kHorizontal) ? sliderSize.left : sliderSize.top)),
      width(sliderSize.width()),
      height(sliderSize.height()) {
    if (handleBitmap) handleBitmap->retain();
    recomputeHandleLimits();
}

LinearSlider::~LinearSlider() {
    surface.reset();
    if (handleBitmap) handleBitmap->release();
}

void LinearSlider::recomputeHandleLimits() {
    const int along = horizontal() ? handleOffset.h : handleOffset.v;
    handleMinimum = along + minimumPositionOffset;
    // Limits span the travel plus one handle length; e.g. offset 0, minimum position 10 px in,
    // range 100 and a 20-pixel handle give 10 to 130.
    handleMaximum = handleMinimum + range + (horizontal() ? handleWidth : handleHeight);
}

void LinearSlider::setHandleOffset(Point offset) {
    handleOffset = offset;
    recomputeHandleLimits();
}

bool LinearSlider::onAttached(View* parent) {
    surface = std::make_unique<OffscreenContext>(frame, width, height, colours::black);
    return Control::onAttached(parent);
}

bool LinearSlider::onRemoved(View* parent) {
    surface.reset();
    return Control::onRemoved(parent);
}

void LinearSlider::placeAlongTrack(int start, int length, int& low, int& high) const {
    low = start < handleMinimum ? handleMinimum : start;
    high = low + length;
    if (high > handleMaximum) high = handleMaximum;
}

Rect LinearSlider::handleRect() const {
    // Without a grows bit, value 0 puts the handle at the far end: value 0.25 with range 100 gives
    // travel 75.
    const float pos = (style & kGrowsWithCoordinate) ? value.load() : 1.0f - value;
    const int travel = int(float(range) * pos);
    Rect r;
    if (horizontal()) {
        r.top = handleOffset.v;
        r.bottom = r.top + handleHeight;
        placeAlongTrack(travel + handleOffset.h, handleWidth, r.left, r.right);
    } else {
        r.left = handleOffset.h;
        r.right = r.left + handleWidth;
        placeAlongTrack(travel + handleOffset.v, handleHeight, r.top, r.bottom);
    }
    return r;
}

void LinearSlider::draw(DrawContext* context) {
    if (context && surface) {
        const Rect whole(0, 0, width, height);
        if (background) {
            if (transparent)
                background->drawKeyed(*surface, whole, backgroundOffset);
            else
                background->draw(*surface, whole, backgroundOffset);
        }
        if (handleBitmap) {
            if (transparentHandle)
                handleBitmap->drawKeyed(*surface, handleRect());
            else
                handleBitmap->draw(*surface, handleRect());
        }
        surface->blitTo(*context, size);
    }
    // Cleared even without a context or surface, so an unattached slider does not stay dirty.
    markDirty(false);
}

void LinearSlider::mouseDown(DrawContext* context, Point& where) {
    if (!context) return;
    int buttons = context->readMouseButtons();
    if (!leftClickAccepted(buttons) || takeResetGesture(context, buttons)) return;

    int base = horizontal() ? handleOffset.h + size.left : handleOffset.v + size.top;
    if (freeClick) {
        // With a free click the handle centre follows the mouse; e.g. a 20-pixel handle puts base
        // 9 past the track start.
        base += (horizontal() ? handleWidth : handleHeight) / 2 - 1;
    } else {
        const Rect handle = handleRect().offsetBy(Point(size.left, size.top));
        if (!handle.contains(where)) return;
        // Otherwise base keeps the grab offset so the handle does not jump under the mouse.
        base += horizontal() ? where.h - handle.left : where.v - handle.top;
    }

    beginEdit();
    int rememberedButtons = buttons;
    float anchor = value;
    for (;;) {
        buttons = context->readMouseButtons();
        if (!(buttons & platform::kLeftButton)) break;
        const bool shift = (buttons & platform::kShift) != 0;
        // Shift pressed anew (the buttons changed) re-anchors at the current value; without Shift
        // the anchor follows the value, so fine motion starts where Shift went down.
        if (buttons != rememberedButtons && shift) {
            rememberedButtons = buttons;
            anchor = value;
        } else if (!shift) {
            anchor = value;
        }
        const int coordinate = horizontal() ? where.h : where.v;
        // A fader without travel keeps its value instead of dividing by zero.
        if (range > 0) value = float(coordinate - base) / float(range);
        if (style & kInvertedMouse) value = 1.0f - value;
        // E.g. anchor 0.5, raw value 0.7 and divisor 10 give 0.52.
        if (shift) value = anchor + (value - anchor) / fineDivisor;
        clampValue();
        notifyIfDirty(context);
        context->readMouseLocation(where);
        serviceDuringDrag();
    }
    endEdit();
}
