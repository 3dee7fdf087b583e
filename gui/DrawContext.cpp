/*
 * Implements DrawContext. The constructor brackets the context's life with beginContext and the
 * destructor's endContext, and it pushes the starting pen, brush and text colours to the device.
 * Each drawing call adds the offset to designed coordinates, maps them to device pixels at the
 * frame's scale, and adjusts the rectangle to the half-open rules a Canvas follows. At 100 % lines
 * and points go straight to the device. At other scales they go through scaledLineTo and
 * fillDesignedPixels, so they cover whole designed pixels. The mouse helpers read the platform
 * cursor and convert it back to designed frame coordinates.
 */
#include "DrawContext.h"

#include <algorithm>
#include <new>

#include "EditorFrame.h"
#include "Platform.h"

namespace {
constexpr int kDefaultFontHeightPx[DrawContext::kFontCount] = {12, 18, 14, 12, 11, 10, 9, 13};
constexpr int kDragStartSquarePx = 5;

// Used for the starting clip and by resetClipRect: the frame's size, or 1000 x 1000 when there is
// no frame.
Rect frameSizeOr1000(EditorFrame* frame) {
    if (!frame) return Rect(0, 0, 1000, 1000);
    Rect size;
    frame->getSize(size);
    return size;
}
}  // namespace

DrawContext::DrawContext(EditorFrame* frame, Canvas* device, platform::NativeWindow* window)
    : scale(frame ? frame->getScale() : DisplayScale()),
      device(device),
      window(window),
      frame(frame),
      clipRect(frameSizeOr1000(frame)) {
    // Without a window, windowOrigin keeps its default value, and readMouseLocation subtracts that
    // instead.
    if (window) windowOrigin = platform::windowScreenOrigin(window);
    if (device) {
        device->beginContext();
        applyPen();
        device->setBrush(fillColour);
        device->setTextColour(fontColour);
        device->setTextBackground(fillColour);
    }
}

DrawContext::~DrawContext() {
    if (device) device->endContext();
}

int DrawContext::defaultFontHeight(int id) { return kDefaultFontHeightPx[(id < 0 || id >= kFontCount) ? 0 : id]; }

void DrawContext::applyPen() {
    if (!device) return;
    // Widths of 0 or less, and every width at 100 %, pass through unchanged. Otherwise the scaled
    // width is at least 1: width 1 at 150 % gives (150 + 50) / 100 = 2.
    const int width = scale.isUnity() || lineWidth <= 0 ? lineWidth : std::max(1, scale.toDevice(lineWidth));
    device->setPen(frameColour, width, lineStyle);
}

void DrawContext::moveTo(Point p) {
    if (!device) return;
    // The pen position is stored in designed pixels with the offset applied, because scaledLineTo
    // needs it to know where the next line starts.
    penPosition = p.offset(offset.h, offset.v);
    device->moveTo(scale.toDevice(penPosition));
}

void DrawContext::lineTo(Point p) {
    if (!device) return;
    if (scale.isUnity()) device->lineTo(p.offset(offset.h, offset.v));
    else scaledLineTo(p.offset(offset.h, offset.v));
}

void DrawContext::fillDesignedPixels(const Rect& designed, Colour colour) {
    device->setBrush(colour);
    device->fillRect(scale.toDevice(designed));
    // Restores the fill colour so that later fillRect calls use the brush that setFillColour
    // chose.
    device->setBrush(fillColour);
}

// A line includes its start pixel and leaves out its end pixel, as at 100 %. Parallel to
// an axis it covers whole designed pixels (every other one when dotted); a slanted line
// runs between the centres of its designed pixels with the pen scaled.
void DrawContext::scaledLineTo(Point to) {
    const Point from = penPosition;
    penPosition = to;
    if (from.h != to.h && from.v != to.v) {
        // Half a scaled pixel moves both ends to the centres of their designed pixels. At 150 %
        // and 200 %, toDevice(1) is 2, so the shift is 1.
        const int half = scale.toDevice(1) / 2;
        device->moveTo(scale.toDevice(from).offset(half, half));
        device->lineTo(scale.toDevice(to).offset(half, half));
        // Leaves the device pen at the unshifted end, as the axis-parallel path does.
        device->moveTo(scale.toDevice(to));
        return;
    }
    const bool horizontal = from.v == to.v;
    const int a = horizontal ? from.h : from.v;
    const int b = horizontal ? to.h : to.v;
    // A zero-length line draws nothing, because its only pixel is the excluded end.
    if (a == b) return;
    // These are the designed pixels covered, start included and end excluded. From 3 to 7 covers
    // 3..6; from 7 to 3 covers 4..7.
    const int first = a < b ? a : b + 1;
    const int last = a < b ? b - 1 : a;
    const int width = lineWidth > 0 ? lineWidth : 1;
    // A wider pen is centred on the line, with any extra pixel after it. Width 3 on row 10 covers
    // rows 9..11; width 4 covers 9..12.
    const int across = (horizontal ? from.v : from.h) - (width - 1) / 2;
    auto run = [&](int start, int end) {
        fillDesignedPixels(horizontal ? Rect(start, across, end, across + width) : Rect(across, start, across + width, end),
                           frameColour);
    };
    // A dotted line fills every other designed pixel, starting at first.
    if (lineStyle == 1)
        for (int at = first; at <= last; at += 2) run(at, at + 1);
    else
        run(first, last + 1);
    device->moveTo(scale.toDevice(to));
}

Point* DrawContext::offsetPoints(const Point* points, int count, Point* fixed) {
    // Up to kFixedPoints points go into the caller's stack array, so short lists need no
    // allocation.
    Point* out = count <= kFixedPoints ? fixed : new (std::nothrow) Point[std::size_t(count)];
    if (!out) return nullptr;
    for (int i = 0; i < count; ++i) out[i] = toDevice(points[i]);
    return out;
}

void DrawContext::releasePoints(Point* points, Point* fixed) {
    if (points != fixed) delete[] points;
}

void DrawContext::withOffsetPoints(const Point* points, int count, void (Canvas::*draw)(const Point*, int)) {
    if (!device || !points || count <= 0) return;
    Point fixed[kFixedPoints];
    Point* shifted = offsetPoints(points, count, fixed);
    if (!shifted) return;
    (device->*draw)(shifted, count);
    releasePoints(shifted, fixed);
}

void DrawContext::drawPolyline(const Point* points, int count) {
    // At other scales the polyline is drawn segment by segment. Each segment then gets
    // scaledLineTo's handling, and moveTo and lineTo apply the offset themselves.
    if (scale.isUnity()) {
        withOffsetPoints(points, count, &Canvas::polyline);
        return;
    }
    if (!device || !points || count <= 0) return;
    moveTo(points[0]);
    for (int i = 1; i < count; ++i) lineTo(points[i]);
}

void DrawContext::fillPolygon(const Point* points, int count) { withOffsetPoints(points, count, &Canvas::fillPolygon); }

void DrawContext::setLineStyle(int style) {
    // Any style other than 1 becomes solid.
    lineStyle = style == 1 ? 1 : 0;
    applyPen();
}

void DrawContext::setLineWidth(int widthPx) {
    lineWidth = widthPx;
    applyPen();
}

void DrawContext::setDrawMode(int mode) {
    if (mode == drawMode) return;
    drawMode = mode;
    // Modes other than 1 and 2 reach the device as Copy, but the raw value is still stored in
    // drawMode.
    if (device) device->setPenRop(mode == 1 ? PenRop::Or : mode == 2 ? PenRop::NotXor : PenRop::Copy);
}

void DrawContext::setClipRect(const Rect& rect) {
    // An equal rectangle makes no device call.
    if (rect == clipRect) return;
    clipRect = rect;
    if (device) device->setClip(scale.toDevice(rect));
}

void DrawContext::resetClipRect() { setClipRect(frameSizeOr1000(frame)); }

void DrawContext::drawRect(const Rect& r) {
    // Each segment leaves out its end pixel, but that pixel starts the next segment. Closing the
    // outline at the first corner therefore covers all four corners, including the right and
    // bottom edges.
    const Point corners[5] = {{r.left, r.top}, {r.right, r.top}, {r.right, r.bottom}, {r.left, r.bottom},
                              {r.left, r.top}};
    drawPolyline(corners, 5);
}

void DrawContext::fillRect(const Rect& r) {
    // A rectangle (0, 0, 10, 10) fills 1..9 on both axes, which is just inside drawRect's outline
    // at 0 and 10.
    if (device) device->fillRect(toDevice(Rect(r.left + 1, r.top + 1, r.right, r.bottom)));
}

void DrawContext::drawEllipse(const Rect& r) {
    // Right and bottom grow by one because the toolkit's ellipse box includes them and a Canvas
    // box does not.
    if (device) device->ellipse(toDevice(Rect(r.left, r.top, r.right + 1, r.bottom + 1)), true, false);
}

void DrawContext::fillEllipse(const Rect& r) {
    if (device) device->ellipse(toDevice(Rect(r.left + 1, r.top + 1, r.right + 1, r.bottom + 1)), false, true);
}

void DrawContext::drawArc(const Rect& r, Point start, Point end) {
    if (!device) return;
    device->arc(toDevice(Rect(r.left, r.top, r.right + 1, r.bottom + 1)), toDevice(start), toDevice(end));
}

void DrawContext::fillPie(const Rect& r, Point start, Point end) {
    if (!device) return;
    device->fillPie(toDevice(Rect(r.left, r.top, r.right + 1, r.bottom + 1)), toDevice(start), toDevice(end));
}

void DrawContext::drawPoint(Point p, Colour colour) {
    if (!device) return;
    if (scale.isUnity()) device->setPixel(p.offset(offset.h, offset.v), colour);
    else fillDesignedPixels(Rect(p.h, p.v, p.h + 1, p.v + 1).offsetBy(offset), colour);
}

void DrawContext::setFrameColour(Colour colour) {
    frameColour = colour;
    applyPen();
}

void DrawContext::setFillColour(Colour colour) {
    fillColour = colour;
    if (!device) return;
    device->setBrush(colour);
    device->setTextBackground(colour);
}

void DrawContext::setFontColour(Colour colour) {
    fontColour = colour;
    if (device) device->setTextColour(colour);
}

void DrawContext::setFont(int id, int sizePx, int style) {
    if (id < 0 || id >= kFontCount) id = 0;
    fontId = id;
    // A size of 0 or less falls back to the id's default height, for example 18 for id 1.
    fontSize = sizePx > 0 ? sizePx : defaultFontHeight(id);
    FontSpec font;
    font.id = id;
    font.heightPx = scale.toDevice(fontSize);
    // Id 0 is bold whatever the style says.
    font.bold = (style & kBold) || id == 0;
    font.italic = (style & kItalic) != 0;
    font.underline = (style & kUnderline) != 0;
    if (device) device->selectFont(font);
}

int DrawContext::textWidth(const char* text) {
    if (!device || !text) return 0;
    // Device widths are converted back to designed pixels, rounding up: 31 device pixels at 150 %
    // give (3100 + 149) / 150 = 21.
    return scale.isUnity() ? device->textWidth(text) : scale.lengthToDesigned(device->textWidth(text));
}

void DrawContext::drawTextInRect(const char* text, const Rect& rect, bool opaque, int alignment) {
    if (!device || !text) return;
    Rect r = rect;
    // Left-aligned text starts one pixel in from the rectangle's edge.
    if (alignment == 0) r.left += 1;
    device->drawText(text, toDevice(r), alignment, opaque);
}

int DrawContext::readMouseButtons() const { return platform::readMouseButtons(); }

void DrawContext::readMouseLocation(Point& point) const {
    const Point screen = platform::cursorScreenPosition();
    // The cursor is taken relative to the window and then mapped from device to designed pixels:
    // 45 device pixels at 150 % is designed pixel 30.
    point = scale.toDesigned(Point(screen.h - windowOrigin.h, screen.v - windowOrigin.v));
}

bool DrawContext::waitForDoubleClick() {
    // The deadline counts from the last message's time. Comparing through a signed difference
    // keeps the test correct when the millisecond counter wraps.
    const std::uint32_t deadline = platform::lastMessageTimeMs() + platform::doubleClickTimeMs();
    for (;;) {
        if (platform::takeLeftButtonDown()) return true;
        if (std::int32_t(platform::tickCountMs() - deadline) >= 0) return false;
        platform::sleepMs(1);
    }
}

bool DrawContext::waitForDragStart() {
    Point start;
    readMouseLocation(start);
    // The drag starts when the cursor leaves a 5 x 5 square centred on its starting point. Half is
    // 2, so a move of 3 designed pixels on either axis is enough.
    const int half = kDragStartSquarePx / 2;
    // Returns false once all three buttons are up. While it waits, the frame services its editor,
    // or the thread sleeps 4 ms if there is no frame.
    while (readMouseButtons() & (platform::kLeftButton | platform::kMiddleButton | platform::kRightButton)) {
        Point p;
        readMouseLocation(p);
        if (p.h < start.h - half || p.h > start.h + half || p.v < start.v - half || p.v > start.v + half) return true;
        if (frame) frame->serviceDuringDrag();
        else platform::sleepMs(4);
    }
    return false;
}
