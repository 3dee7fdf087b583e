// The scale an editor is drawn at: 100, 150 or 200 %. Layouts, views and mouse handling
// stay in designed pixels; the drawing context and the frame map them to device pixels
// here. A designed coordinate x lands on device pixel x * scale rounded half up, so the
// device pixels of designed pixel x are [toDevice(x), toDevice(x + 1)) and adjacent
// rectangles stay adjacent at every scale.
#pragma once

#include "Geometry.h"

class DisplayScale {
public:
    static constexpr int kPercents[] = {100, 150, 200};

    constexpr DisplayScale() = default;
    // Any percentage becomes the nearest supported one.
    explicit constexpr DisplayScale(int percent) : percent(nearestSupported(percent)) {}

    constexpr int getPercent() const { return percent; }
    constexpr bool isUnity() const { return percent == 100; }

    constexpr int toDevice(int designed) const { return floorDivide(designed * percent + 50, 100); }
    Point toDevice(Point p) const { return Point(toDevice(p.h), toDevice(p.v)); }
    Rect toDevice(const Rect& r) const { return Rect(toDevice(r.left), toDevice(r.top), toDevice(r.right), toDevice(r.bottom)); }
    // The designed pixel a device pixel belongs to.
    constexpr int toDesigned(int device) const { return floorDivide(device * 100, percent); }
    Point toDesigned(Point p) const { return Point(toDesigned(p.h), toDesigned(p.v)); }
    // A device length in designed pixels, rounded up (text widths: a text never overruns
    // the space it was measured for).
    constexpr int lengthToDesigned(int device) const { return (device * 100 + percent - 1) / percent; }

    // The bitmap resource of `resourceId` drawn for this scale: the designed picture at
    // 100 %, id + 10 x percent for the larger sets.
    constexpr int resourceIdFor(int resourceId) const { return isUnity() ? resourceId : resourceId + 10 * percent; }

    // 150 % from 125 % up, 200 % from 175 % up.
    static constexpr int nearestSupported(int percent) { return percent < 125 ? 100 : percent < 175 ? 150 : 200; }
    // A screen's dots per inch as a scale (96 dpi is 100 %); 0 or less: 100 %.
    static constexpr DisplayScale fromDpi(int dpi) { return DisplayScale(dpi > 0 ? dpi * 100 / 96 : 100); }
    // A host's factor (1.0 is 100 %); anything not positive or not a number: 100 %.
    static DisplayScale fromFactor(float factor) {
        return DisplayScale(factor > 0.0f && factor < 100.0f ? int(factor * 100.0f + 0.5f) : 100);
    }

    constexpr bool operator==(const DisplayScale& o) const { return percent == o.percent; }
    constexpr bool operator!=(const DisplayScale& o) const { return percent != o.percent; }

private:
    static constexpr int floorDivide(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

    int percent = 100;
};
