// The encoder's source(s) seen from above (front up, the listener's left on the left) or
// from the listener's right (front right, up up), over the view's picture: one marker for
// a mono source, the left and right markers joined by a line for a stereo pair, placed
// where the plug-in's own geometry puts them. A drag from above moves the azimuth, or the
// width when it starts on a marker of the pair; a drag from the side moves the elevation.
// Control-click puts the azimuth or elevation back to 0 degrees.
//
// The view keeps a copy of the values it draws: show() [thread-safe] stores one and marks
// the view dirty (the editor calls it wherever it sets a parameter's controls).
// Everything else [ui-thread].
#pragma once

#include <cstdint>

#include "EncoderPlugin.h"
#include "RelaxedAtomic.h"
#include "View.h"

class Bitmap;

// What a drag on a source view changes: one parameter, between a begin and an end.
class SourceEdits {
public:
    virtual void beginSourceEdit(std::int32_t parameter) = 0;
    virtual void editSource(std::int32_t parameter, float value) = 0;
    virtual void endSourceEdit(std::int32_t parameter) = 0;

protected:
    ~SourceEdits() = default;
};

class SourceView : public View {
public:
    enum class Facing { Top, Side };
    static constexpr int kViewPx = 112;     // the views' picture strip: top, then side
    static constexpr int kRadiusPx = 44;    // a unit direction's length on the view
    static constexpr int kMarkerPx = 14;    // the markers' strip: mono, left, right
    static constexpr int kGrabPx = 7;       // a press this close to a pair's marker drags the width

    // `views` and `markers` are retained for the view's life.
    SourceView(const Rect& size, Facing facing, SourceEdits& edits, Bitmap* views, Bitmap* markers);
    ~SourceView() override;

    void draw(DrawContext* context) override;
    void mouseDown(DrawContext* context, Point& where) override;

    // [thread-safe]
    void show(std::int32_t parameter, float value);

    // Where the markers are drawn (their centres, frame coordinates): the mono source in
    // `left` with `stereo` false. [ui-thread]
    struct Markers {
        Point left, right;
        bool stereo;
    };
    Markers markers() const;

private:
    // The parameter a press at `where` drags, and its value for the pointer at `where`.
    std::int32_t draggedParameter(Point where) const;
    bool valueAt(std::int32_t parameter, Point where, float& value) const;
    Point project(const double (&direction)[3]) const;
    Point centre() const;

    Facing facing;
    SourceEdits& edits;
    Bitmap* views;
    Bitmap* markerStrip;
    RelaxedAtomic<float> values[EncoderPlugin::kNumParams];
};
