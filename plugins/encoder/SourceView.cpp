/*
 * Draws the encoder's source markers over a top or a side picture and turns mouse drags into
 * parameter edits. show stores values in relaxed atomics and marks the view dirty. markers()
 * rebuilds the settings from those copies with EncoderPlugin::settingsOf, gets the left and right
 * directions from hoa::sourceDirections, and projects each one onto the view. mouseDown picks one
 * parameter, then polls the mouse while the left button is held, mapping each pointer position
 * through valueAt and sending only changed values through SourceEdits.
 */
#include "SourceView.h"

#include <cmath>
#include <cstdlib>
#include <initializer_list>

#include "Bitmap.h"
#include "DrawContext.h"
#include "EditorFrame.h"
#include "HoaEncoder.h"
#include "HoaPluginValues.h"
#include "Platform.h"

namespace {

constexpr double kRadDegree = 180.0 / 3.141592653589793;
constexpr Colour kPairLine{122, 85, 36, 0};  // the art's dim amber
// Frame indices into the marker strip, each frame kMarkerPx high.
enum MarkerFrame { kMonoFrame, kLeftFrame, kRightFrame };

// An angle in degrees brought into (−180, 180].
double wrapped(double degrees) {
    while (degrees > 180.0) degrees -= 360.0;
    while (degrees <= -180.0) degrees += 360.0;
    return degrees;
}

float clamped(double value) { return static_cast<float>(value < 0.0 ? 0.0 : (value > 1.0 ? 1.0 : value)); }

}  // namespace

SourceView::SourceView(const Rect& size, Facing facing, SourceEdits& edits, Bitmap* views, Bitmap* markers)
    : View(size), facing(facing), edits(edits), views(views), markerStrip(markers) {
    // These retains are balanced by the releases in the destructor.
    if (views) views->retain();
    if (markerStrip) markerStrip->retain();
}

SourceView::~SourceView() {
    if (views) views->release();
    if (markerStrip) markerStrip->release();
}

void SourceView::show(std::int32_t parameter, float value) {
    // Out-of-range parameter indices are ignored.
    if (parameter < 0 || parameter >= EncoderPlugin::kNumParams) return;
    values[parameter] = value;
    markDirty();
}

Point SourceView::centre() const { return Point(size.left + kViewPx / 2, size.top + kViewPx / 2); }

Point SourceView::project(const double (&d)[3]) const {
    const Point c = centre();
    // x front, y left, z up
    const double across = facing == Facing::Top ? -d[1] : d[0];
    const double down = facing == Facing::Top ? -d[0] : -d[2];
    return Point(c.h + static_cast<int>(std::lround(kRadiusPx * across)),
                 c.v + static_cast<int>(std::lround(kRadiusPx * down)));
}

SourceView::Markers SourceView::markers() const {
    float shown[EncoderPlugin::kNumParams];
    // The atomics are copied into a plain array because settingsOf takes one.
    for (int i = 0; i < EncoderPlugin::kNumParams; ++i) shown[i] = values[i];
    hoa::EncoderSettings settings = EncoderPlugin::settingsOf(shown);
    // With a zero width, both directions coincide, and `left` carries the mono marker.
    if (!settings.stereo) settings.widthRad = 0.0;
    double left[3], right[3];
    hoa::sourceDirections(settings, left, right);
    return Markers{project(left), project(right), settings.stereo};
}

void SourceView::draw(DrawContext* context) {
    if (!context) return;
    // The side picture sits kViewPx (112) pixels below the top picture in the strip.
    if (views) views->draw(*context, size, Point(0, facing == Facing::Top ? 0 : kViewPx));
    const Markers m = markers();
    // The clip keeps markers near the edge inside the view.
    context->setClipRect(size);
    auto drawMarker = [&](Point at, int frame) {
        if (!markerStrip) return;
        const int half = kMarkerPx / 2;
        markerStrip->drawKeyed(*context, Rect(at.h - half, at.v - half, at.h + half, at.v + half),
                               Point(0, frame * kMarkerPx));
    };
    if (m.stereo) {
        context->setFrameColour(kPairLine);
        context->setLineWidth(1);
        context->moveTo(m.left);
        context->lineTo(m.right);
        drawMarker(m.left, kLeftFrame);
        drawMarker(m.right, kRightFrame);
    } else {
        drawMarker(m.left, kMonoFrame);
    }
    context->resetClipRect();
    markDirty(false);
}

std::int32_t SourceView::draggedParameter(Point where) const {
    // In the top view, a press within 7 pixels of either pair marker (a square test, not a
    // distance) drags the width; any other press drags the azimuth.
    if (facing == Facing::Side) return EncoderPlugin::kElevation;
    const Markers m = markers();
    if (m.stereo) {
        for (Point p : {m.left, m.right})
            if (std::abs(where.h - p.h) <= kGrabPx && std::abs(where.v - p.v) <= kGrabPx) return EncoderPlugin::kWidth;
    }
    return EncoderPlugin::kAzimuth;
}

bool SourceView::valueAt(std::int32_t parameter, Point where, float& value) const {
    const Point c = centre();
    const double dx = where.h - c.h, dy = where.v - c.v;
    if (dx == 0.0 && dy == 0.0) return false;  // no direction at the centre
    if (parameter == EncoderPlugin::kElevation) {
        // Uses the pointer's angle above the horizontal, ignoring which side it is on. For
        // example, a pointer straight above the centre gives 90 degrees, which maps to 1.0.
        value = clamped((std::atan2(-dy, std::fabs(dx)) * kRadDegree + 90.0) / 180.0);
        return true;
    }
    // A pointer straight up gives 0 degrees, which maps to value 0.5. A pointer due left gives 90
    // degrees, which maps to 0.75.
    const double pointer = std::atan2(-dx, -dy) * kRadDegree;  // left of the front is positive
    if (parameter == EncoderPlugin::kAzimuth) {
        value = clamped((pointer + 180.0) / 360.0);
        return true;
    }
    const double centreDegrees = hoa::turnDegrees(values[EncoderPlugin::kAzimuth]);
    // Twice the pointer's angle from the centre azimuth, over 180. A pointer 45 degrees off gives
    // 0.5; anything past 90 degrees clamps to 1.0.
    value = clamped(2.0 * std::fabs(wrapped(pointer - centreDegrees)) / 180.0);
    return true;
}

void SourceView::mouseDown(DrawContext* context, Point& where) {
    if (!context) return;
    int buttons = context->readMouseButtons();
    if (!(buttons & platform::kLeftButton) || !mouseEnabled) return;
    const std::int32_t parameter = draggedParameter(where);
    // Only control plus the left button alone resets. Any other modifier combination falls through
    // to a drag.
    if (buttons == (platform::kLeftButton | platform::kControl)) {
        const std::int32_t reset = facing == Facing::Top ? EncoderPlugin::kAzimuth : EncoderPlugin::kElevation;
        edits.beginSourceEdit(reset);
        edits.editSource(reset, 0.5f);
        edits.endSourceEdit(reset);
        return;
    }
    edits.beginSourceEdit(parameter);
    // `last` starts at the view's copy, so the first pass already sends the value at the press
    // point if it differs. A pointer on the exact centre sends nothing.
    float last = values[parameter];
    for (;;) {
        buttons = context->readMouseButtons();
        if (!(buttons & platform::kLeftButton)) break;
        float value = last;
        if (valueAt(parameter, where, value) && value != last) {
            last = value;
            edits.editSource(parameter, value);
        }
        context->readMouseLocation(where);
        // Lets the frame keep working while the loop polls the mouse.
        if (frame) frame->serviceDuringDrag();
    }
    edits.endSourceEdit(parameter);
}
