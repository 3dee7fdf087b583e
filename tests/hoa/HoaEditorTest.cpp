// The encoder's and the rotator's editors through the headless twins of orva_encoder and
// orva_rotator, driven as a host and a user drive them: opening at 100, 150 and 200 %, the
// layout, the source markers and heads following the host, drags and clicks reaching the
// host as balanced gestures, the read-outs, the splash, and values out of range.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "DecoderEditorChecks.h"
#include "FrameStripView.h"
#include "LinearSlider.h"
#include "PngWriter.h"
#include "RotaryKnob.h"
#include "SplashOverlay.h"
#include "StepSwitch.h"
#include "ValueDisplay.h"

namespace {

constexpr double kPi = 3.141592653589793;
const int kReset = platform::kLeftButton | platform::kControl;

Point centreOf(const Rect& r) { return Point((r.left + r.right) / 2, (r.top + r.bottom) / 2); }

// Every view of the open editor sits, in order, where the table says; a negative tag marks
// a view that is no control (the encoder's source views).
void expectViews(const TwinEditor& editor, const std::vector<ViewRow>& rows) {
    ASSERT_NE(editor.frame(), nullptr);
    ASSERT_EQ(editor.frame()->viewCount(), std::int32_t(rows.size()));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(rows[i].what);
        View* view = editor.frame()->viewAt(std::int32_t(i));
        ASSERT_TRUE(rows[i].kind(view));
        const Rect& size = view->getSize();
        EXPECT_EQ(Point(size.left, size.top), Point(rows[i].size.left, rows[i].size.top));
        EXPECT_EQ(Point(size.right, size.bottom), Point(rows[i].size.right, rows[i].size.bottom));
        auto* control = dynamic_cast<Control*>(view);
        if (rows[i].tag < 0) {
            EXPECT_EQ(control, nullptr);
        } else {
            ASSERT_NE(control, nullptr);
            EXPECT_EQ(control->getTag(), rows[i].tag);
        }
    }
}

bool isView(View* view) { return view != nullptr; }

// ---- both editors ----

struct EditorCase {
    const char* library;
    const char* folder;  // its art under resources/
    Point size;
    Point splashClick;
    int parameters;
};
const EditorCase kEditors[] = {
    {"orva_encoder", "encoder", Point(500, 214), Point(250, 7), 8},
    {"orva_rotator", "rotator", Point(432, 222), Point(216, 7), 5},
};

void PrintTo(const EditorCase& c, std::ostream* os) { *os << c.library; }

class HoaEditors : public ::testing::TestWithParam<EditorCase> {
protected:
    void SetUp() override {
        headless::reset();
        ASSERT_TRUE(editor.host.loaded()) << editor.host.error();
        ASSERT_NE(editor.host.instantiateAndStart(), nullptr);
    }
    std::string art(const char* name) const { return std::string(GetParam().folder) + "/" + name; }

    TwinEditor editor{GetParam().library};
};

// At each scale the window is the designed size times the scale and shows the panel of that
// scale's art (its title strip left of the splash area).
TEST_P(HoaEditors, OpensAtEveryScale) {
    const Rect titleLeft(0, 0, 120, 15);
    for (int percent : {100, 150, 200}) {
        SCOPED_TRACE(percent);
        const DisplayScale scale(percent);
        ASSERT_TRUE(editor.setHostScale(percent / 100.0f));
        ASSERT_TRUE(editor.open());
        EXPECT_EQ(headless::windowSize(editor.window), scale.toDevice(GetParam().size));
        EXPECT_TRUE(showsBitmap(editor.pixels(), scale.toDevice(titleLeft),
                                resourceBitmap(art("background.bmp"), scale), Point(0, 0)));
        writePng(capturePath(std::string(GetParam().library) + "_editor_" + std::to_string(percent)), editor.pixels());
        editor.close();
    }
}

// A click on the title strip shows the splash over the whole editor; the next click hides
// it and reaches no control under it.
TEST_P(HoaEditors, TheTitleStripShowsTheSplash) {
    ASSERT_TRUE(editor.open());
    const RasterImage before = editor.pixels();
    editor.click(GetParam().splashClick);
    EXPECT_TRUE(showsBitmap(editor.pixels(), Rect(0, 0, GetParam().size.h, GetParam().size.v),
                            resourceBitmap(art("splash.bmp")), Point(0, 0)));
    std::vector<float> values;
    for (int p = 0; p < GetParam().parameters; ++p) values.push_back(editor.host.getParameter(p));
    editor.click(Point(60, 80));  // over a view under the splash
    for (int p = 0; p < GetParam().parameters; ++p) EXPECT_EQ(editor.host.getParameter(p), values[p]) << p;
    EXPECT_EQ(changedPixels(editor.pixels(), Rect(0, 0, GetParam().size.h, GetParam().size.v), before, Point(0, 0))
                  .width(),
              0);
}

// Values a host should not send (NaN, infinities, out of range) leave the editor working:
// it keeps its size and draws, and later in-range values show exactly as a fresh editor
// shows them (the encoder's test below checks where clamped values put the source).
TEST_P(HoaEditors, ValuesOutOfRangeLeaveTheEditorWorking) {
    ASSERT_TRUE(editor.open());
    const float bad[] = {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                         -std::numeric_limits<float>::infinity(), -1.0f, 2.0f, 1e30f};
    for (float value : bad) {
        for (int p = 0; p < GetParam().parameters; ++p) editor.host.setParameter(p, value);
        editor.idle();
        EXPECT_EQ(headless::windowSize(editor.window), GetParam().size);
    }
    // the same in-range values through a fresh editor and through this one draw the same
    for (int p = 0; p < GetParam().parameters; ++p) editor.host.setParameter(p, 0.3f);
    editor.idle();
    const RasterImage afterBad = editor.pixels();
    editor.close();
    ASSERT_TRUE(editor.open());
    EXPECT_EQ(describeDifference(afterBad, editor.pixels()), "same");
}

INSTANTIATE_TEST_SUITE_P(HigherOrder, HoaEditors, ::testing::ValuesIn(kEditors),
                         [](const ::testing::TestParamInfo<EditorCase>& info) {
                             return std::string(info.param.folder);
                         });

// ---- the encoder ----

enum EncoderParam { kOrder, kAzimuth, kElevation, kWidth, kRoll, kGain, kNormalisation, kInput };
const Rect kTopView(14, 36, 126, 148);
const Rect kSideView(140, 36, 252, 148);
constexpr int kViewPx = 112;
constexpr int kMarkerPx = 14;
constexpr double kRadiusPx = 44.0;
const Rect kEncoderKnobs[] = {Rect(269, 56, 317, 104), Rect(325, 56, 373, 104), Rect(381, 56, 429, 104),
                              Rect(437, 56, 485, 104)};
const Rect kOrderSwitch(14, 172, 126, 186);
const Rect kInputSwitch(140, 172, 252, 186);
const Rect kNormalisationSwitch(266, 172, 346, 186);
const Rect kGainFader(358, 171, 436, 187);
const Rect kEncoderReadOuts[] = {Rect(271, 112, 315, 126), Rect(327, 112, 371, 126), Rect(383, 112, 427, 126),
                                 Rect(439, 112, 483, 126), Rect(444, 172, 488, 186)};

class EncoderEditorTest : public TwinEditorTest {
protected:
    EncoderEditorTest() : TwinEditorTest("orva_encoder") {}

    // Sets the host values in degrees (and the input), then idles once.
    void place(double azimuth, double elevation, double width, double roll, bool stereo) {
        editor.host.setParameter(kAzimuth, float((azimuth + 180.0) / 360.0));
        editor.host.setParameter(kElevation, float((elevation + 90.0) / 180.0));
        editor.host.setParameter(kWidth, float(width / 180.0));
        editor.host.setParameter(kRoll, float((roll + 180.0) / 360.0));
        editor.host.setParameter(kInput, stereo ? 1.0f : 0.0f);
        editor.idle();
    }

    // The marker of `frame` (0 mono, 1 left, 2 right) shows its inner square centred on
    // `at` (frame coordinates).
    ::testing::AssertionResult showsMarker(Point at, int frame) const {
        return showsBitmap(editor.pixels(), Rect(at.h - 3, at.v - 3, at.h + 3, at.v + 3), markers,
                           Point(kMarkerPx / 2 - 3, frame * kMarkerPx + kMarkerPx / 2 - 3));
    }

    RasterImage markers = resourceBitmap("encoder/sources.bmp");
    RasterImage views = resourceBitmap("encoder/views.bmp");
};

// A unit direction (x front, y left, z up) on the top view and on the side view.
Point onTop(double x, double y) {
    const Point c = centreOf(kTopView);
    return Point(c.h + int(std::lround(-kRadiusPx * y)), c.v + int(std::lround(-kRadiusPx * x)));
}
Point onSide(double x, double z) {
    const Point c = centreOf(kSideView);
    return Point(c.h + int(std::lround(kRadiusPx * x)), c.v + int(std::lround(-kRadiusPx * z)));
}
double rad(double degrees) { return degrees * kPi / 180.0; }

TEST_F(EncoderEditorTest, OpensWithItsViewsWhereTheArtPutsThem) {
    ASSERT_TRUE(editor.open());
    expectViews(editor, {
                            {"splash", isA<SplashOverlay>, Rect(180, 0, 320, 15), 100},
                            {"top view", isView, kTopView, -1},
                            {"side view", isView, kSideView, -1},
                            {"azimuth knob", isA<FilmstripKnob>, kEncoderKnobs[0], kAzimuth},
                            {"elevation knob", isA<FilmstripKnob>, kEncoderKnobs[1], kElevation},
                            {"width knob", isA<FilmstripKnob>, kEncoderKnobs[2], kWidth},
                            {"roll knob", isA<FilmstripKnob>, kEncoderKnobs[3], kRoll},
                            {"order", isA<RowSwitch>, kOrderSwitch, kOrder},
                            {"input", isA<RowSwitch>, kInputSwitch, kInput},
                            {"normalisation", isA<RowSwitch>, kNormalisationSwitch, kNormalisation},
                            {"gain", isA<LinearSlider>, kGainFader, kGain},
                            // read-outs carry no tag: the editor binds them to their parameters
                            {"azimuth", isA<ValueDisplay>, kEncoderReadOuts[0], 0},
                            {"elevation", isA<ValueDisplay>, kEncoderReadOuts[1], 0},
                            {"width", isA<ValueDisplay>, kEncoderReadOuts[2], 0},
                            {"roll", isA<ValueDisplay>, kEncoderReadOuts[3], 0},
                            {"gain", isA<ValueDisplay>, kEncoderReadOuts[4], 0},
                        });
}

// The markers sit where the source directions project, worked out here from the angles:
// the pair at ±width/2 about the front, turned by roll about the front, raised, turned.
TEST_F(EncoderEditorTest, MarkersFollowTheHost) {
    ASSERT_TRUE(editor.open());
    const double s30 = std::sin(rad(30)), c30 = std::cos(rad(30)), c45 = std::cos(rad(45));
    const struct {
        const char* what;
        double azimuth, elevation, width, roll;
        bool stereo;
        Point top[2], side[2];  // mono: the first only
    } cases[] = {
        {"mono front", 0, 0, 60, 0, false, {onTop(1, 0)}, {onSide(1, 0)}},
        {"mono left", 90, 0, 60, 0, false, {onTop(0, 1)}, {onSide(0, 0)}},
        {"mono up 45 right", -90, 45, 0, 0, false, {onTop(0, -c45)}, {onSide(0, c45)}},
        {"pair in front", 0, 0, 60, 0, true, {onTop(c30, s30), onTop(c30, -s30)}, {onSide(c30, 0), onSide(c30, 0)}},
        {"pair rolled upright", 0, 0, 60, 90, true, {onTop(c30, 0), onTop(c30, 0)}, {onSide(c30, s30), onSide(c30, -s30)}},
        {"wide pair behind", 180, 0, 180, 0, true, {onTop(0, -1), onTop(0, 1)}, {onSide(0, 0), onSide(0, 0)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        place(c.azimuth, c.elevation, c.width, c.roll, c.stereo);
        // the side view shows the right source over the left (it is nearer the viewer)
        const int topFrames[] = {c.stereo ? 1 : 0, 2};
        for (int k = 0; k < (c.stereo ? 2 : 1); ++k) {
            if (c.stereo && c.top[0] == c.top[1] && k == 0) continue;  // covered by the right one
            EXPECT_TRUE(showsMarker(c.top[k], topFrames[k])) << "top " << k;
        }
        EXPECT_TRUE(showsMarker(c.side[c.stereo ? 1 : 0], c.stereo ? 2 : 0)) << "side";
    }
    // a source moved away leaves the view's picture behind it
    place(0, 0, 0, 0, false);
    place(90, 0, 0, 0, false);
    const Point front = onTop(1, 0);
    EXPECT_TRUE(showsBitmap(editor.pixels(), Rect(front.h - 7, front.v - 7, front.h + 7, front.v + 7), views,
                            Point(front.h - 7 - kTopView.left, front.v - 7 - kTopView.top)));
}

// Drags on the views set azimuth (from above), width (from above, starting on a marker of
// the pair) and elevation (from the side), as the host sees them, with balanced gestures;
// Control-click puts azimuth and elevation back to 0 degrees.
TEST_F(EncoderEditorTest, DragsOnTheViewsSetTheSource) {
    ASSERT_TRUE(editor.open());
    const Point top = centreOf(kTopView), side = centreOf(kSideView);
    const Point leftMarker = onTop(std::cos(rad(30)), std::sin(rad(30)));  // the default 60 degree pair
    const struct {
        const char* what;
        bool stereo;
        Point from, to;
        int parameter;
        float value;
    } cases[] = {
        {"azimuth to the left", true, Point(top.h + 5, top.v - 30), Point(top.h - 40, top.v), kAzimuth, 0.75f},
        {"azimuth to the right", true, Point(top.h + 5, top.v + 30), Point(top.h + 40, top.v), kAzimuth, 0.25f},
        {"azimuth back left", false, Point(top.h, top.v - 30), Point(top.h - 30, top.v + 30), kAzimuth, 0.875f},
        {"width from the left marker", true, leftMarker, Point(top.h - 30, top.v - 30), kWidth, 0.5f},
        {"width to the full half circle", true, leftMarker, Point(top.h - 40, top.v), kWidth, 1.0f},
        {"a mono source has no width", false, leftMarker, Point(top.h - 40, top.v), kAzimuth, 0.75f},
        {"elevation up", true, Point(side.h + 30, side.v), Point(side.h, side.v - 40), kElevation, 1.0f},
        {"elevation down behind", true, Point(side.h + 30, side.v), Point(side.h - 30, side.v + 30), kElevation, 0.25f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        place(0, 0, 60, 0, c.stereo);
        editor.drag(c.from, {c.from, c.to});
        EXPECT_NEAR(editor.host.getParameter(c.parameter), c.value, 1e-6f);
        EXPECT_TRUE(editor.host.editGesturesBalanced());
    }
    editor.click(top, kReset);
    EXPECT_EQ(editor.host.getParameter(kAzimuth), 0.5f);
    editor.click(Point(side.h + 20, side.v - 20), kReset);
    EXPECT_EQ(editor.host.getParameter(kElevation), 0.5f);
}

// A drag on a view moves the knob and read-out of its parameter (the host's value comes
// back to the editor), and the markers with it.
TEST_F(EncoderEditorTest, ADragRedrawsItsKnobAndReadOut) {
    ASSERT_TRUE(editor.open());
    place(0, 0, 60, 0, false);
    const RasterImage before = editor.pixels();
    const Point top = centreOf(kTopView);
    editor.drag(Point(top.h, top.v - 30), {Point(top.h - 40, top.v)});
    editor.idle();
    for (const Rect& area : {kEncoderKnobs[0], kEncoderReadOuts[0]})
        EXPECT_GT(changedPixels(editor.pixels(), area, before, Point(area.left, area.top)).width(), 0);
    EXPECT_TRUE(showsMarker(onTop(0, 1), 0));
}

// Switch bands choose their value; knobs and the fader move their parameter and come back
// to their default with a Control-click.
TEST_F(EncoderEditorTest, ControlsSetTheirParameters) {
    ASSERT_TRUE(editor.open());
    const struct {
        Point at;
        int parameter;
        float value;
    } clicks[] = {
        {Point(17, 179), kOrder, 0.0f},           {Point(70, 179), kOrder, 3.0f / 6.0f},
        {Point(123, 179), kOrder, 1.0f},          {Point(150, 179), kInput, 0.0f},
        {Point(240, 179), kInput, 1.0f},          {Point(336, 179), kNormalisation, 1.0f},
        {Point(270, 179), kNormalisation, 0.0f},
    };
    for (const auto& c : clicks) {
        editor.click(c.at);
        EXPECT_EQ(editor.host.getParameter(c.parameter), c.value) << c.at.h;
    }
    editor.drag(Point(370, 179), {Point(370, 179), Point(340, 179)});
    EXPECT_EQ(editor.host.getParameter(kGain), 0.0f);
    editor.click(centreOf(kGainFader), kReset);
    EXPECT_FLOAT_EQ(editor.host.getParameter(kGain), 0.8f);

    // a quarter turn clockwise from the top: azimuth −90 degrees, roll +90
    const struct {
        int knob;
        float value;
    } turns[] = {{0, 0.25f}, {3, 0.75f}};
    for (const auto& t : turns) {
        const Point centre = centreOf(kEncoderKnobs[t.knob]);
        editor.host.setParameter(kAzimuth + t.knob, 0.5f);
        editor.idle();
        editor.drag(Point(centre.h, centre.v - 16), {Point(centre.h + 11, centre.v - 11), Point(centre.h + 16, centre.v)});
        EXPECT_NEAR(editor.host.getParameter(kAzimuth + t.knob), t.value, 0.02f) << t.knob;
    }
    const float defaults[] = {0.5f, 0.5f, 1.0f / 3.0f, 0.5f};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const Point centre = centreOf(kEncoderKnobs[i]);
        const float before = editor.host.getParameter(kAzimuth + i);
        editor.drag(Point(centre.h - 12, centre.v), {Point(centre.h - 20, centre.v + 10), Point(centre.h, centre.v + 20)});
        EXPECT_NE(editor.host.getParameter(kAzimuth + i), before);
        editor.click(centre, kReset);
        EXPECT_FLOAT_EQ(editor.host.getParameter(kAzimuth + i), defaults[i]);
    }
    EXPECT_TRUE(editor.host.editGesturesBalanced());
}

// Out-of-range host values put the marker where the plug-in's clamped value puts the source.
TEST_F(EncoderEditorTest, OutOfRangeValuesPlaceTheMarkerClamped) {
    ASSERT_TRUE(editor.open());
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct {
        int parameter;
        float value;
        Point top, side;
    } cases[] = {
        {kAzimuth, nan, onTop(-1, 0), onSide(-1, 0)},  // NaN reads as 0: −180 degrees
        {kAzimuth, 7.0f, onTop(-1, 0), onSide(-1, 0)},
        {kAzimuth, -3.0f, onTop(-1, 0), onSide(-1, 0)},
        {kElevation, std::numeric_limits<float>::infinity(), onTop(0, 0), onSide(0, 1)},
        {kElevation, -std::numeric_limits<float>::infinity(), onTop(0, 0), onSide(0, -1)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        place(0, 0, 0, 0, false);
        editor.host.setParameter(c.parameter, c.value);
        editor.idle();
        EXPECT_TRUE(showsMarker(c.top, 0));
        EXPECT_TRUE(showsMarker(c.side, 0));
    }
}

// ---- the rotator ----

enum RotatorParam { kRotOrder, kYaw, kPitch, kRotRoll, kSequence };
constexpr int kHeadPx = 80;
const Rect kHeads[] = {Rect(14, 36, 94, 116), Rect(110, 36, 190, 116), Rect(206, 36, 286, 116)};
const Rect kRotatorKnobs[] = {Rect(30, 138, 78, 186), Rect(126, 138, 174, 186), Rect(222, 138, 270, 186)};
const Rect kRotatorReadOuts[] = {Rect(32, 192, 76, 206), Rect(128, 192, 172, 206), Rect(224, 192, 268, 206)};
const Rect kRotatorOrder(306, 36, 418, 50);
const Rect kSequenceSwitch(306, 80, 418, 94);
const char* const kHeadArt[] = {"rotator/yaw.bmp", "rotator/pitch.bmp", "rotator/roll.bmp"};

class RotatorEditorTest : public TwinEditorTest {
protected:
    RotatorEditorTest() : TwinEditorTest("orva_rotator") {}
};

TEST_F(RotatorEditorTest, OpensWithItsViewsWhereTheArtPutsThem) {
    ASSERT_TRUE(editor.open());
    std::vector<ViewRow> rows = {{"splash", isA<SplashOverlay>, Rect(140, 0, 292, 15), 100}};
    const char* names[] = {"yaw", "pitch", "roll"};
    for (int i = 0; i < 3; ++i) {
        rows.push_back({names[i], isA<FrameStripView>, kHeads[i], kYaw + i});
        rows.push_back({names[i], isA<FilmstripKnob>, kRotatorKnobs[i], kYaw + i});
        rows.push_back({names[i], isA<ValueDisplay>, kRotatorReadOuts[i], 0});
    }
    rows.push_back({"order", isA<RowSwitch>, kRotatorOrder, kRotOrder});
    rows.push_back({"sequence", isA<RowSwitch>, kSequenceSwitch, kSequence});
    expectViews(editor, rows);
}

// Each head shows the frame of the nearest 20 degrees of its angle, and its read-out the angle.
TEST_F(RotatorEditorTest, TheHeadsTurnWithTheirAngles) {
    ASSERT_TRUE(editor.open());
    const struct {
        float value;
        int frame;
    } cases[] = {{0.5f, 9}, {0.0f, 0}, {1.0f, 18}, {0.7f, 13}, {0.6f, 11}, {0.527f, 9}, {0.529f, 10}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(kHeadArt[i]);
        const RasterImage& strip = resourceBitmap(kHeadArt[i]);
        for (const auto& c : cases) {
            editor.host.setParameter(kYaw + i, c.value);
            editor.idle();
            EXPECT_TRUE(showsBitmap(editor.pixels(), kHeads[i], strip, Point(0, c.frame * kHeadPx))) << c.value;
        }
        editor.host.setParameter(kYaw + i, 0.5f);
        editor.idle();
        const RasterImage level = editor.pixels();
        editor.host.setParameter(kYaw + i, 0.9f);
        editor.idle();
        const Rect& r = kRotatorReadOuts[i];
        EXPECT_GT(changedPixels(editor.pixels(), r, level, Point(r.left, r.top)).width(), 0);
    }
}

// Order bands choose orders 1 to 7, the sequence switch either sequence; knobs move their
// angle the way their heads turn (a quarter turn clockwise from the top is −90 degrees of
// yaw, +90 of pitch and roll), the head follows, and a Control-click puts the knob back to
// 0 degrees; every gesture is balanced.
TEST_F(RotatorEditorTest, ControlsSetTheirParameters) {
    ASSERT_TRUE(editor.open());
    for (int band = 0; band < 7; ++band) {
        editor.click(Point(kRotatorOrder.left + 16 * band + 8, 43));
        EXPECT_FLOAT_EQ(editor.host.getParameter(kRotOrder), band / 6.0f) << band;
    }
    editor.click(Point(410, 87));
    EXPECT_EQ(editor.host.getParameter(kSequence), 1.0f);
    editor.click(Point(312, 87));
    EXPECT_EQ(editor.host.getParameter(kSequence), 0.0f);
    const float quarterClockwise[] = {0.25f, 0.75f, 0.75f};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const Point centre = centreOf(kRotatorKnobs[i]);
        editor.host.setParameter(kYaw + i, 0.5f);
        editor.idle();
        editor.drag(Point(centre.h, centre.v - 16),
                    {Point(centre.h + 11, centre.v - 11), Point(centre.h + 16, centre.v)});
        EXPECT_NEAR(editor.host.getParameter(kYaw + i), quarterClockwise[i], 0.02f);
        editor.idle();
        const int frame = int(editor.host.getParameter(kYaw + i) * 18.0f + 0.5f);  // 20 degrees a frame, nearest
        EXPECT_TRUE(showsBitmap(editor.pixels(), kHeads[i], resourceBitmap(kHeadArt[i]), Point(0, frame * kHeadPx)));
        editor.click(centre, kReset);
        EXPECT_EQ(editor.host.getParameter(kYaw + i), 0.5f);
    }
    EXPECT_TRUE(editor.host.editGesturesBalanced());
}

}  // namespace
