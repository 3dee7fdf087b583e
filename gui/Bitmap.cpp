/*
 * Loads a bitmap's designed picture at construction and makes its 150 and 200 % pictures only when
 * a draw at that scale first asks for one. Each draw picks its picture through imageFor, then
 * passes the device a rectangle and source point already mapped to device pixels. The bitmap owns
 * all three images and frees them in its destructor, which release calls when the count reaches 0.
 */
#include "Bitmap.h"

#include "DrawContext.h"
#include "Platform.h"

Bitmap::Bitmap(int id) : resourceId(id), image(platform::loadBitmapResource(id)) {
    if (image) platform::bitmapImageSize(image, width, height);
}

Bitmap::Bitmap(int widthPx, int heightPx) : width(widthPx), height(heightPx) {}

Bitmap::~Bitmap() {
    platform::destroyBitmapImage(image200);
    platform::destroyBitmapImage(image150);
    platform::destroyBitmapImage(image);
}

platform::BitmapImage*& Bitmap::slotFor(const DisplayScale& scale) {
    // Any scale that is neither unity nor 200 % gets the 150 % slot; DisplayScale allows only 100,
    // 150 and 200.
    return scale.getPercent() == 200 ? image200 : image150;
}

platform::BitmapImage* Bitmap::imageFor(const DisplayScale& scale) {
    if (scale.isUnity() || !image) return image;
    platform::BitmapImage*& slot = slotFor(scale);
    // The scale's own resource is tried first (id 5 at 150 % is 5 + 1500 = 1505). If it is
    // missing, the designed picture is enlarged to device size: 40 x 20 at 150 % becomes 60 x 30.
    if (!slot) slot = platform::loadBitmapResource(scale.resourceIdFor(resourceId));
    if (!slot) slot = platform::enlargedBitmapImage(image, scale.toDevice(width), scale.toDevice(height));
    // If both attempts fail, the slot stays null, the designed picture is drawn, and the next draw
    // at this scale tries again.
    return slot ? slot : image;
}

void Bitmap::release() {
    if (referenceCount <= 0) return;
    if (--referenceCount == 0) delete this;
}

void Bitmap::draw(DrawContext& context, const Rect& rect, Point source) {
    if (!image || !context.getDevice()) return;
    const DisplayScale& scale = context.getScale();
    context.getDevice()->drawBitmap(imageFor(scale), context.toDevice(rect), scale.toDevice(source));
}

void Bitmap::drawKeyed(DrawContext& context, const Rect& rect, Point source) {
    if (!image || !context.getDevice()) return;
    const DisplayScale& scale = context.getScale();
    context.getDevice()->drawBitmapKeyed(imageFor(scale), context.toDevice(rect), scale.toDevice(source), keyColour);
}

void Bitmap::drawBlended(DrawContext& context, const Rect& rect, Point source, std::uint8_t alpha) {
    if (!image || !context.getDevice()) return;
    const DisplayScale& scale = context.getScale();
    context.getDevice()->drawBitmapBlended(imageFor(scale), context.toDevice(rect), scale.toDevice(source), alpha);
}
