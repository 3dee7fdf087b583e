// The binaural monitor's editor through the headless twin of orva_binaural, driven as a
// host and a user drive it: the layout, the head view following the yaw, the order switch,
// knobs and fader with their resets, the read-outs, and the splash.
#include <gtest/gtest.h>

#include "DecoderEditorChecks.h"
#include "FrameStripView.h"
#include "LinearSlider.h"
#include "PngWriter.h"
#include "RotaryKnob.h"
#include "SharedEditorCases.h"
#include "SplashOverlay.h"
#include "StepSwitch.h"
#include "ValueDisplay.h"

namespace {

enum Param { kOrder, kYaw, kPitch, kRoll, kGain };
constexpr int kHeadFramePx = 96;
const Rect kHead(14, 28, 110, 124);
const Rect kOrderSwitch(14, 142, 110, 156);
const Rect kKnobs[] = {Rect(132, 40, 180, 88), Rect(198, 40, 246, 88), Rect(264, 40, 312, 88)};
const Rect kGainFader(130, 145, 262, 161);
const Rect kReadOuts[] = {Rect(136, 96, 176, 110), Rect(202, 96, 242, 110), Rect(268, 96, 308, 110),
                          Rect(270, 146, 314, 160)};
const Rect kWholeEditor(0, 0, 326, 190);

Point centreOf(const Rect& r) { return Point((r.left + r.right) / 2, (r.top + r.bottom) / 2); }

class BinauralEditorTest : public TwinEditorTest {
protected:
    BinauralEditorTest() : TwinEditorTest("orva_binaural") {}
    RasterImage head = resourceBitmap("binaural/head.bmp");
    RasterImage background = resourceBitmap("binaural/background.bmp");
};

TEST_F(BinauralEditorTest, OpensWithItsViewsWhereTheArtPutsThem) {
    ASSERT_TRUE(editor.open());
    ERect* rect = nullptr;
    ASSERT_EQ(editor.host.dispatch(effEditGetRect, 0, 0, &rect), 1);
    EXPECT_EQ(rect->right, 326);
    EXPECT_EQ(rect->bottom, 190);
    expectLayout(editor, {
                             {"splash", isA<SplashOverlay>, Rect(90, 0, 236, 15), 100},
                             {"head", isA<FrameStripView>, kHead, kYaw},
                             {"order", isA<RowSwitch>, kOrderSwitch, kOrder},
                             {"yaw knob", isA<FilmstripKnob>, kKnobs[0], kYaw},
                             {"pitch knob", isA<FilmstripKnob>, kKnobs[1], kPitch},
                             {"roll knob", isA<FilmstripKnob>, kKnobs[2], kRoll},
                             {"gain", isA<LinearSlider>, kGainFader, kGain},
                             // the read-outs carry no tag: the editor binds them to their parameters
                             {"yaw", isA<ValueDisplay>, kReadOuts[0], 0},
                             {"pitch", isA<ValueDisplay>, kReadOuts[1], 0},
                             {"roll", isA<ValueDisplay>, kReadOuts[2], 0},
                             {"gain", isA<ValueDisplay>, kReadOuts[3], 0},
                         });
    writePng(capturePath("binaural_editor_headless"), editor.pixels());
}

// The head view shows the frame of the nearest 10 degrees of yaw, from the host or a knob.
TEST_F(BinauralEditorTest, TheHeadTurnsWithTheYaw) {
    ASSERT_TRUE(editor.open());
    const struct {
        float value;
        int frame;
    } cases[] = {{0.5f, 18}, {0.0f, 0}, {1.0f, 36}, {0.75f, 27}, {0.6f, 22}, {0.513f, 18}, {0.515f, 19}};
    for (const auto& c : cases) {
        editor.host.setParameter(kYaw, c.value);
        editor.idle();
        auto* view = editor.view<FrameStripView>(1);
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->sourcePoint().v, c.frame * kHeadFramePx) << c.value;
        EXPECT_TRUE(showsBitmap(editor.pixels(), kHead, head, Point(0, c.frame * kHeadFramePx))) << c.value;
    }
}

// A click on either half of the switch chooses that order; a drag on a knob or the fader
// moves its parameter with balanced gestures, and a Control-click puts it back to 0 degrees
// or 0 dB.
TEST_F(BinauralEditorTest, ControlsSetTheirParameters) {
    ASSERT_TRUE(editor.open());
    editor.click(Point(20, 149));
    EXPECT_EQ(editor.host.getParameter(kOrder), 0.0f);
    editor.click(Point(104, 149));
    EXPECT_EQ(editor.host.getParameter(kOrder), 1.0f);

    editor.drag(Point(140, 153), {Point(140, 153), Point(129, 153)});
    EXPECT_EQ(editor.host.getParameter(kGain), 0.0f);
    editor.drag(Point(140, 153), {Point(140, 153), Point(300, 153)});
    EXPECT_EQ(editor.host.getParameter(kGain), 1.0f);
    EXPECT_TRUE(editor.host.editGesturesBalanced());

    const int reset = platform::kLeftButton | platform::kControl;
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const Point centre = centreOf(kKnobs[i]);
        const float before = editor.host.getParameter(kYaw + i);
        editor.drag(Point(centre.h - 12, centre.v), {Point(centre.h - 20, centre.v + 10), Point(centre.h, centre.v + 20)});
        EXPECT_NE(editor.host.getParameter(kYaw + i), before);
        editor.click(centre, reset);
        EXPECT_EQ(editor.host.getParameter(kYaw + i), 0.5f);
    }
    editor.click(centreOf(kGainFader), reset);
    EXPECT_EQ(editor.host.getParameter(kGain), 0.75f);
    EXPECT_TRUE(editor.host.editGesturesBalanced());
}

// The read-outs draw their text over the panel and change when their value does.
TEST_F(BinauralEditorTest, ReadOutsFollowTheirValues) {
    ASSERT_TRUE(editor.open());
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const int param = i == 3 ? kGain : kYaw + i;
        editor.host.setParameter(param, 0.5f);
        editor.idle();
        const RasterImage before = editor.pixels();
        editor.host.setParameter(param, 0.9f);
        editor.idle();
        EXPECT_GT(changedPixels(editor.pixels(), kReadOuts[i], before, Point(kReadOuts[i].left, kReadOuts[i].top))
                      .width(),
                  0);
    }
}

// The splash (a click on the title strip; the next, on the pitch knob under it, only hides
// it) and the 200 % editor: the head at the yaw's frame of the 2x art.
const SharedEditorCase kBinauralCase{
    "orva_binaural", kWholeEditor.right, kWholeEditor.bottom, "binaural/splash.bmp", Point(163, 7), Point(150, 60),
    {{kYaw, 0.75f}},
    capturedAs("binaural_editor_headless", showsPieces({{"binaural/head.bmp", kHead, 27 * kHeadFramePx}}))};
INSTANTIATE_TEST_SUITE_P(Binaural, SharedEditorCases, ::testing::Values(kBinauralCase),
                         [](const auto& info) { return std::string(info.param.library); });

}  // namespace
