// The first-order editor libraries in real X11 windows: each opens in a parent window of
// the test, its capture equals its headless twin's rendering (the twin is loaded in this
// process as the reference), one drag through XTest reaches the plug-in, finely with Shift
// held, and closing and reopening leaves no window behind. Needs an X server (xvfb-run -a);
// skips without one.
#include <gtest/gtest.h>

#include <string>

#include "DisplayScale.h"
#include "EditorLayouts.h"
#include "EditorRectCheck.h"
#include "GestureChecks.h"
#include "ResourceBitmaps.h"
#include "TwinEditor.h"
#include "X11Session.h"

// After GoogleTest: the X11 headers define macros such as None and Bool.
#include <X11/keysym.h>

namespace {

class X11Editors : public ::testing::TestWithParam<editors::Layout> {
protected:
    void SetUp() override {
        if (!x11.available()) GTEST_SKIP() << "no X server";
        ASSERT_TRUE(host.loaded()) << host.error();
        ASSERT_NE(host.instantiate(), nullptr);
        x11.createParent(2 * layout().widthPx + 40, 2 * layout().heightPx + 40);
    }
    void TearDown() override {
        if (x11.available()) host.close();
    }
    const editors::Layout& layout() const { return GetParam(); }

    // The twin with the same parameter values and scale, painted and idled.
    RasterImage reference() {
        headless::reset();
        TwinEditor twin(layout().library);
        if (hostScale != 1.0f && !twin.setHostScale(hostScale)) return RasterImage();
        if (!twin.open()) return RasterImage();
        for (int i = 0; i < layout().parameterCount; ++i) twin.host.setParameter(i, host.getParameter(i));
        twin.idle();
        return twin.pixels();
    }
    bool matchesReference() {
        const DisplayScale scale = DisplayScale::fromFactor(hostScale);
        lastCapture = x11.capture(scale.toDevice(layout().widthPx), scale.toDevice(layout().heightPx));
        lastDifference = describeDifference(lastCapture, reference());
        return lastDifference == "same";
    }
    void openEditor() {
        ASSERT_EQ(host.dispatch(effEditOpen, 0, 0, x11.parentHandle()), 1);
        ASSERT_TRUE(x11.idleUntil(host, [&] { return x11.childWindow() != 0 && matchesReference(); }))
            << lastDifference;
    }

    X11Session x11;
    testhost::TestHost host{testhost::pluginPath(GetParam().library)};
    RasterImage lastCapture;
    std::string lastDifference;
    float hostScale = 1.0f;
};

TEST_P(X11Editors, OpensAndMatchesTheHeadlessRendering) {
    ASSERT_NO_FATAL_FAILURE(expectEditorRect(host, layout().widthPx, layout().heightPx));
    openEditor();
}

// The host's factor of 2: a window twice the size, equal to the twin's rendering at 200 %,
// and a drag in designed pixels reaches the plug-in with the value it gives at 100 %.
TEST_P(X11Editors, AtTwoHundredPercentMatchesTheHeadlessRenderingAndDrags) {
    hostScale = 2.0f;
    ASSERT_TRUE(host.sendDisplayScale(hostScale));
    ASSERT_NO_FATAL_FAILURE(expectEditorRect(host, 2 * layout().widthPx, 2 * layout().heightPx));
    openEditor();
    const editors::RealDrag& drag = editors::realDragOf(layout());
    std::vector<Point> path;
    for (Point p : drag.path) path.push_back(Point(2 * p.h, 2 * p.v));
    host.clearCalls();
    x11.dragAt(host, Point(2 * drag.from.h, 2 * drag.from.v), path);
    expectOneDragGesture(host, drag.tag, drag.expected, drag.tolerance);
    EXPECT_TRUE(x11.idleUntil(host, [&] { return matchesReference(); })) << lastDifference;
}

TEST_P(X11Editors, DragThroughTheServerReachesThePlugin) {
    openEditor();
    const editors::RealDrag& drag = editors::realDragOf(layout());
    host.clearCalls();
    x11.dragAt(host, drag.from, drag.path);
    expectOneDragGesture(host, drag.tag, drag.expected, drag.tolerance);
    EXPECT_TRUE(x11.idleUntil(host, [&] { return matchesReference(); })) << lastDifference;
}

// Shift held through the drag: the fine adjustment the twin makes of the same drag.
TEST_P(X11Editors, ShiftDragThroughTheServerAdjustsFinely) {
    openEditor();
    const editors::RealDrag& drag = editors::realDragOf(layout());
    headless::reset();
    TwinEditor twin(layout().library);
    ASSERT_TRUE(twin.open());
    twin.drag(drag.from, drag.path, platform::kLeftButton | platform::kShift);
    host.clearCalls();
    x11.dragAt(host, drag.from, drag.path, XK_Shift_L);
    expectOneDragGesture(host, drag.tag, twin.host.getParameter(drag.tag), drag.tolerance);
    EXPECT_TRUE(x11.idleUntil(host, [&] { return matchesReference(); })) << lastDifference;
}

TEST_P(X11Editors, CloseAndReopenLeavesNoWindows) {
    for (int round = 0; round < 5; ++round) {
        ASSERT_EQ(host.dispatch(effEditOpen, 0, 0, x11.parentHandle()), 1);
        x11.idleUntil(
            host, [] { return false; }, 3);
        EXPECT_EQ(x11.childCount(), 1);
        host.dispatch(effEditClose);
        x11.sync();
        EXPECT_EQ(x11.childCount(), 0) << "round " << round;
    }
    host.setParameter(editors::realDragOf(layout()).tag, 0.6f);
    openEditor();  // shows the value set while closed
}

INSTANTIATE_TEST_SUITE_P(FirstOrder, X11Editors, ::testing::ValuesIn(editors::firstOrderLayouts()),
                         [](const auto& info) { return std::string(info.param.library); });

}  // namespace
