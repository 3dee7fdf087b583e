// Clicks shorter than the host's idle period on the six editor libraries in real X11
// windows, sent through the server with XTest as touchpad taps, remote desktops and
// accessibility tools send them: the press and its release are both queued when the next
// effEditIdle delivers the press. Each click must do what the same click does on the
// editor's headless twin, whose scripted button reads see the press held: the same value,
// the same edit gestures, the same picture. Needs an X server (xvfb-run -a); skips without.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "EditorLayouts.h"
#include "ResourceBitmaps.h"
#include "TwinEditor.h"
#include "X11SessionTest.h"

// After GoogleTest: the X11 headers define macros such as None and Bool.
#include <X11/keysym.h>

namespace {

// One period of a host that idles every `intervalMs`: the button goes down `offsetMs`
// after an idle and up `holdMs` later; the next idle delivers both.
struct Cycle {
    int holdMs;
    int intervalMs;
    int offsetMs;
};

std::vector<Cycle> cyclesToCover() {
    std::vector<Cycle> cycles;
    for (int interval : {20, 100})
        for (int hold : {1, 5, 10})
            // Pressed at the start of the period, half way, and released just before the idle.
            for (int offset : {0, (interval - hold) / 2, interval - hold - 1})
                cycles.push_back({hold, interval, offset});
    return cycles;
}

std::string describe(const Cycle& c) {
    std::ostringstream out;
    out << c.holdMs << " ms press, " << c.offsetMs << " ms into a " << c.intervalMs << " ms idle period";
    return out.str();
}

// The edit gestures a host saw, in order ("begin 4, end 4").
std::string gesturesOf(const testhost::TestHost& host) {
    std::ostringstream out;
    for (const testhost::HostCall& call : host.calls()) {
        if (call.opcode != audioMasterBeginEdit && call.opcode != audioMasterEndEdit) continue;
        out << (out.tellp() > 0 ? ", " : "") << (call.opcode == audioMasterBeginEdit ? "begin " : "end ") << call.index;
    }
    return out.str();
}

// An editor library in a window of the test, beside its headless twin with the same values.
class EditorBesideTwin : public X11SessionTest {
protected:
    void TearDown() override {
        if (host) host->close();
        X11SessionTest::TearDown();
    }

    void open(const std::string& library) {
        headless::reset();
        host = std::make_unique<testhost::TestHost>(testhost::pluginPath(library));
        twin = std::make_unique<TwinEditor>(library);
        ASSERT_TRUE(host->loaded()) << host->error();
        ASSERT_NE(host->instantiateAndStart(), nullptr);
        ERect* rect = nullptr;
        ASSERT_EQ(host->dispatch(effEditGetRect, 0, 0, &rect), 1);
        widthPx = rect->right - rect->left;
        heightPx = rect->bottom - rect->top;
        x11->createParent(widthPx + 40, heightPx + 40);
        openBoth();
    }
    // After a click that went wrong: both editors anew, with the twin's values.
    void reopenBoth() {
        host->dispatch(effEditClose);
        twin->close();
        for (int i = 0; i < host->effect()->numParams; ++i) host->setParameter(i, twin->host.getParameter(i));
        openBoth();
    }
    void setBoth(std::int32_t tag, float value) {
        host->setParameter(tag, value);
        twin->host.setParameter(tag, value);
        twin->idle();
    }

    // Idles once to start the period, then presses and releases as `cycle` says, then idles.
    void clickInCycle(Point at, const Cycle& cycle, unsigned long heldKey = 0) {
        host->dispatch(effEditIdle);
        const auto start = std::chrono::steady_clock::now();
        std::this_thread::sleep_until(start + std::chrono::milliseconds(cycle.offsetMs));
        x11->pressAndRelease(at, cycle.holdMs, heldKey);
        std::this_thread::sleep_until(start + std::chrono::milliseconds(cycle.intervalMs));
        host->clearCalls();
        host->dispatch(effEditIdle);
    }

    // The window's editor shows what the twin shows and the host saw what the twin's saw.
    ::testing::AssertionResult likeTwin(std::int32_t tag) {
        if (tag >= 0 && host->getParameter(tag) != twin->host.getParameter(tag))
            return ::testing::AssertionFailure() << "parameter " << tag << " is " << host->getParameter(tag)
                                                 << ", the twin's " << twin->host.getParameter(tag);
        if (gesturesOf(*host) != gesturesOf(twin->host))
            return ::testing::AssertionFailure()
                   << "edit gestures \"" << gesturesOf(*host) << "\", the twin's \"" << gesturesOf(twin->host) << "\"";
        const std::string difference = idleUntilWindowLikeTwin(30);
        if (difference != "same")
            return ::testing::AssertionFailure() << "the window is not the twin's: " << difference;
        return ::testing::AssertionSuccess();
    }

    std::unique_ptr<testhost::TestHost> host;
    std::unique_ptr<TwinEditor> twin;
    int widthPx = 0, heightPx = 0;

private:
    void openBoth() {
        ASSERT_TRUE(twin->open());
        ASSERT_EQ(host->dispatch(effEditOpen, 0, 0, x11->parentHandle()), 1);
        ASSERT_EQ(idleUntilWindowLikeTwin(200), "same");
    }
    // Idles (at most `passes` times) until the window shows the twin's picture: "same", or
    // how the last capture differs.
    std::string idleUntilWindowLikeTwin(int passes) {
        std::string difference;
        x11->idleUntil(
            *host,
            [&] {
                difference = describeDifference(x11->capture(widthPx, heightPx), twin->pixels());
                return difference == "same";
            },
            passes);
        return difference;
    }
};


struct ClickCase {
    const char* library;
    const char* control;
    Point at;
    std::int32_t tag;  // the parameter the control sets; -1: a splash or about area
};

const std::vector<ClickCase>& clickCases() {
    static const std::vector<ClickCase> cases = {
        {"orva_panner_master_ui", "left_azimuth_knob", {170, 52}, 4},
        {"orva_panner_master_ui", "left_elevation_fader", {128, 106}, 5},
        {"orva_panner_master_ui", "mirror_switch", {182, 107}, 2},
        {"orva_panner_master_ui", "splash", {185, 7}, -1},
        {"orva_panner_effect_ui", "right_azimuth_knob", {186, 164}, 8},
        {"orva_panner_effect_ui", "left_volume_fader", {58, 100}, 3},
        {"orva_panner_effect_ui", "splash", {185, 7}, -1},
        {"orva_field_ui", "first_angle_knob", {66, 60}, 0},
        {"orva_field_ui", "order_switch", {30, 105}, 3},
        {"orva_field_ui", "splash", {93, 7}, -1},
        {"orva_zoom_ui", "elevation_knob", {142, 62}, 1},
        {"orva_zoom_ui", "zoom_fader", {90, 152}, 2},
        {"orva_zoom_ui", "splash", {93, 7}, -1},
        {"orva_decoder_ui", "layout_switch", {200, 31}, 0},
        {"orva_decoder_ui", "splash", {100, 100}, -1},
        {"halvane", "blend_fader", {150, 214}, 1},
        {"halvane", "volume_fader", {331, 120}, 2},
        {"halvane", "first_order_box", {25, 249}, 3},
        {"halvane", "loop_box", {356, 249}, 5},
        {"halvane", "about", {400, 253}, -1},
    };
    return cases;
}

class QuickClicks : public EditorBesideTwin, public ::testing::WithParamInterface<ClickCase> {
protected:
    // A value of the control's parameter far from what a click at the case's point leaves
    // on the twin (a check box's click from 0 leaves 1: it starts at 0).
    float valueToMoveFrom() {
        const ClickCase& c = GetParam();
        twin->host.setParameter(c.tag, 0.0f);
        twin->idle();
        twin->click(c.at);
        return twin->host.getParameter(c.tag) < 0.5f ? 1.0f : 0.0f;
    }
    // Something a person sees or the host gets changed on the twin.
    bool twinClickChangedSomething(float valueBefore, const RasterImage& pictureBefore) {
        const ClickCase& c = GetParam();
        if (c.tag >= 0) return twin->host.getParameter(c.tag) != valueBefore;
        return twin->pixels().pixels != pictureBefore.pixels;
    }
};

TEST_P(QuickClicks, DoWhatAHeldClickDoes) {
    const ClickCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(open(c.library));
    const float from = c.tag >= 0 ? valueToMoveFrom() : 0.0f;
    for (const Cycle& cycle : cyclesToCover()) {
        SCOPED_TRACE(describe(cycle));
        if (c.tag >= 0) setBoth(c.tag, from);
        const RasterImage pictureBefore = twin->pixels();
        twin->host.clearCalls();
        twin->click(c.at);
        EXPECT_TRUE(twinClickChangedSomething(from, pictureBefore)) << "the case's point misses its control";
        clickInCycle(c.at, cycle);
        const ::testing::AssertionResult clicked = likeTwin(c.tag);
        EXPECT_TRUE(clicked);
        if (!clicked) reopenBoth();  // judge every click from the same state
    }
}

INSTANTIATE_TEST_SUITE_P(SixEditors, QuickClicks, ::testing::ValuesIn(clickCases()),
                         [](const auto& info) { return std::string(info.param.library) + "_" + info.param.control; });

// A short Control-click restores the control's default, as a held one does.
class QuickControlClicks : public EditorBesideTwin, public ::testing::WithParamInterface<editors::Layout> {};

TEST_P(QuickControlClicks, RestoreTheDefaults) {
    const editors::Layout& layout = GetParam();
    ASSERT_NO_FATAL_FAILURE(open(layout.library));
    const Cycle cycle{5, 20, 5};
    for (const editors::ControlRow& row : layout.rows) {
        SCOPED_TRACE(row.name);
        setBoth(row.tag, row.defaultValue > 0.5f ? 0.3f : 0.7f);
        twin->host.clearCalls();
        twin->click(editors::centre(row.size), platform::kLeftButton | platform::kControl);
        clickInCycle(editors::centre(row.size), cycle, XK_Control_L);
        EXPECT_FLOAT_EQ(host->getParameter(row.tag), row.defaultValue);
        const ::testing::AssertionResult clicked = likeTwin(row.tag);
        EXPECT_TRUE(clicked);
        if (!clicked) reopenBoth();
    }
}

INSTANTIATE_TEST_SUITE_P(FirstOrder, QuickControlClicks, ::testing::ValuesIn(editors::firstOrderLayouts()),
                         [](const auto& info) { return std::string(info.param.library); });

}  // namespace
