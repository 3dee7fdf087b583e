#include "OffscreenContext.h"

#include "Bitmap.h"
#include "Platform.h"

#include "EditorFrame.h"

namespace {
constexpr int kDefaultSidePx = 20;

DisplayScale scaleOf(EditorFrame* frame) { return frame ? frame->getScale() : DisplayScale(); }

// A surface for width x height designed pixels at the frame's scale. Above 100 % it has one
// device pixel to spare: a copy to a place whose device rounding differs by a pixel still
// reads the surface's own pixels.
std::unique_ptr<Canvas> surfaceFor(EditorFrame* frame, int widthPx, int heightPx) {
    const DisplayScale scale = scaleOf(frame);
    const int spare = scale.isUnity() ? 0 : 1;
    return platform::createOffscreenCanvas(scale.toDevice(widthPx) + spare, scale.toDevice(heightPx) + spare);
}
}  // namespace

OffscreenContext::OffscreenContext(EditorFrame* frame, std::unique_ptr<Canvas> canvas, int widthPx, int heightPx)
    : DrawContext(frame, canvas.get(), nullptr), surface(std::move(canvas)), width(widthPx), height(heightPx) {}

OffscreenContext::OffscreenContext(EditorFrame* frame, int widthPx, int heightPx, Colour background)
    : OffscreenContext(frame, surfaceFor(frame, widthPx, heightPx), widthPx, heightPx) {
    const Rect whole(0, 0, widthPx, heightPx);
    const int spare = getScale().isUnity() ? 0 : 1;
    setFillColour(background);
    setFrameColour(background);
    fillRect(Rect(-1, -1, widthPx + spare, heightPx + spare));  // fillRect starts one pixel in
    drawRect(whole);
}

OffscreenContext::OffscreenContext(DrawContext* context, Bitmap* source)
    : OffscreenContext(context ? context->getFrame() : nullptr,
                       surfaceFor(context ? context->getFrame() : nullptr, source ? source->getWidth() : kDefaultSidePx,
                                  source ? source->getHeight() : kDefaultSidePx),
                       source ? source->getWidth() : kDefaultSidePx, source ? source->getHeight() : kDefaultSidePx) {
    bitmap = source;
    if (bitmap) {
        bitmap->retain();
        bitmap->draw(*this, Rect(0, 0, width, height));
    } else {
        setFillColour(colours::black);
        fillRect(Rect(-1, -1, width, height));
    }
}

OffscreenContext::~OffscreenContext() {
    if (bitmap) bitmap->release();
    // The base destructor ends the context on the surface before the surface goes away.
    if (device) device->endContext();
    device = nullptr;
}

void OffscreenContext::blitTo(DrawContext& destination, const Rect& destRect, Point source) {
    if (surface && destination.getDevice())
        destination.getDevice()->copyFrom(*surface, destination.toDevice(destRect), destination.getScale().toDevice(source));
}
