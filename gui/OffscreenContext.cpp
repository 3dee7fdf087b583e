#include "OffscreenContext.h"

#include "Bitmap.h"
#include "EditorFrame.h"
#include "Platform.h"

namespace {
constexpr int kDefaultSidePx = 20;

// Above 100 % a surface has one device pixel to spare: a copy to a place whose device
// rounding differs by a pixel still reads the surface's own pixels.
int spareDevicePixels(const DisplayScale& scale) { return scale.isUnity() ? 0 : 1; }

// A surface for width x height designed pixels at the frame's scale.
std::unique_ptr<Canvas> surfaceFor(EditorFrame* frame, int widthPx, int heightPx) {
    const DisplayScale scale = frame ? frame->getScale() : DisplayScale();
    const int spare = spareDevicePixels(scale);
    return platform::createOffscreenCanvas(scale.toDevice(widthPx) + spare, scale.toDevice(heightPx) + spare);
}
}  // namespace

OffscreenContext::OffscreenContext(EditorFrame* frame, std::unique_ptr<Canvas> canvas, int widthPx, int heightPx)
    : DrawContext(frame, canvas.get(), nullptr), surface(std::move(canvas)), width(widthPx), height(heightPx) {}

OffscreenContext::OffscreenContext(EditorFrame* frame, int widthPx, int heightPx, Colour background)
    : OffscreenContext(frame, surfaceFor(frame, widthPx, heightPx), widthPx, heightPx) {
    const Rect whole(0, 0, widthPx, heightPx);
    // Designed pixels that reach over the spare device pixel (none at 100 %).
    const int spare = spareDevicePixels(getScale());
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
