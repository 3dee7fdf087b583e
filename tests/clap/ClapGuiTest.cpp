// The gui extension of every CLAP deliverable in a real window of the platform (X11 under
// Xvfb, Win32 under Wine): only embedded windows of the platform's own system, the VST 2
// editor's fixed size, the editor's window inside the host's after set_parent, a click on
// a control reaching the host as a gesture, its idle timer registered while shown and gone
// after hide and destroy.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "ClapTestHost.h"

#include "EditorLayouts.h"
#include "EmbeddingParent.h"

namespace {

// The parent window as the gui extension names it.
clap::Window clapWindow(const EmbeddingParent& parent) {
    clap::Window window{};
#if defined(_WIN32)
    window.api = clap::kWindowApiWin32;
    window.win32 = reinterpret_cast<void*>(parent.handle());
#else
    window.api = clap::kWindowApiX11;
    window.x11 = parent.handle();
#endif
    return window;
}

// A point on a control of each editor: the first-order editors' from their layout table,
// the decoder's layout switch (its Mono band), the rig decoder's volume fader and the
// binaural monitor's order switch (its first-order half).
bool controlPointOf(const std::string& library, Point& point) {
    for (const editors::Layout& layout : editors::firstOrderLayouts())
        if (library == layout.library) {
            point = layout.someControl;
            return true;
        }
    const std::pair<const char*, Point> decoders[] = {
        {"orva_decoder_ui", Point(200, 31)}, {"halvane", Point(331, 120)}, {"orva_binaural", Point(20, 149)}};
    for (const auto& decoder : decoders)
        if (library == decoder.first) {
            point = decoder.second;
            return true;
        }
    return false;
}

// A click on one of the editor's controls reaches the host as a balanced gesture on one
// parameter, with any value change equal to the value the plug-in now holds, and the
// plug-in asks the host to collect it.
void expectEditorGesturesReachTheHost(const std::string& library, claphost::Instance& instance,
                                      EmbeddingParent& parent) {
    Point control;
    ASSERT_TRUE(controlPointOf(library, control)) << "no control point known for " << library;
    SCOPED_TRACE("click on a control of " + library);
    const int requestsBefore = claphost::flushRequests();
    EXPECT_TRUE(instance.flush().empty());
    parent.click(control);
    instance.fireTimers(10);
    const std::vector<claphost::OutputEvent> events = instance.flush();
    ASSERT_GE(events.size(), 2u);
    EXPECT_EQ(events.front().type, clap::kEventParamGestureBegin);
    EXPECT_EQ(events.back().type, clap::kEventParamGestureEnd);
    for (const claphost::OutputEvent& event : events) EXPECT_EQ(event.paramId, events.front().paramId);
    for (std::size_t i = 1; i + 1 < events.size(); ++i) EXPECT_EQ(events[i].type, clap::kEventParamValue);
    if (events.size() > 2) {
        EXPECT_EQ(events[events.size() - 2].value, instance.value(events.front().paramId));
    }
    EXPECT_GT(claphost::flushRequests(), requestsBefore);
    EXPECT_TRUE(instance.flush().empty());
}

class ClapGui : public ::testing::TestWithParam<std::string> {};

TEST_P(ClapGui, EmbedsTheVst2EditorAtItsFixedSize) {
    claphost::Bundle bundle(claphost::bundlePath(GetParam()));
    ASSERT_TRUE(bundle.ok()) << bundle.error();
    claphost::Instance instance(bundle);
    ASSERT_TRUE(instance.ok());
    testhost::TestHost vst(testhost::pluginPath(GetParam()));
    AEffect* effect = vst.instantiateAndStart();
    ASSERT_NE(effect, nullptr);

    const auto* gui = instance.extension<clap::PluginGui>(clap::kExtGui);
    const auto* timers = instance.extension<clap::PluginTimerSupport>(clap::kExtTimerSupport);
    if (!(effect->flags & effFlagsHasEditor)) {
        EXPECT_EQ(gui, nullptr);
        EXPECT_EQ(timers, nullptr);
        return;
    }
    ASSERT_NE(gui, nullptr);
    ASSERT_NE(timers, nullptr);
    const clap::Plugin* plugin = instance.plugin();
    const char* api = nullptr;
    bool floating = true;
    ASSERT_TRUE(gui->getPreferredApi(plugin, &api, &floating));
    EXPECT_FALSE(floating);
    EXPECT_TRUE(gui->isApiSupported(plugin, api, false));
    EXPECT_FALSE(gui->isApiSupported(plugin, api, true));
    EXPECT_FALSE(gui->isApiSupported(plugin, std::string(api) == "x11" ? "win32" : "x11", false));
    EXPECT_FALSE(gui->create(plugin, api, true));
    ASSERT_TRUE(gui->create(plugin, api, false));

    ERect* rect = nullptr;
    ASSERT_TRUE(vst.dispatch(effEditGetRect, 0, 0, &rect) && rect);
    std::uint32_t width = 0, height = 0;
    ASSERT_TRUE(gui->getSize(plugin, &width, &height));
    EXPECT_EQ(width, std::uint32_t(rect->right - rect->left));
    EXPECT_EQ(height, std::uint32_t(rect->bottom - rect->top));
    EXPECT_FALSE(gui->canResize(plugin));
    EXPECT_FALSE(gui->setSize(plugin, width + 1, height));
    EXPECT_TRUE(gui->setSize(plugin, width, height));

    EmbeddingParent parent{int(width), int(height)};
    const clap::Window window = clapWindow(parent);
    ASSERT_TRUE(parent.available());
    const std::size_t timersBefore = claphost::registeredTimers().size();
    ASSERT_TRUE(gui->setParent(plugin, &window));
    EXPECT_TRUE(gui->show(plugin));
    instance.fireTimers(5);
    EXPECT_TRUE(parent.hasChild());
    EXPECT_EQ(claphost::registeredTimers().size(), timersBefore + 1);
    expectEditorGesturesReachTheHost(GetParam(), instance, parent);
    EXPECT_TRUE(gui->hide(plugin));
    EXPECT_EQ(claphost::registeredTimers().size(), timersBefore);
    EXPECT_TRUE(gui->show(plugin));
    EXPECT_EQ(claphost::registeredTimers().size(), timersBefore + 1);
    gui->destroy(plugin);
    EXPECT_EQ(claphost::registeredTimers().size(), timersBefore);
    EXPECT_FALSE(parent.hasChild());
}

#if defined(_WIN32)
// A Windows host without timer-support: the editor idles on the adapter's own timer, so a
// change the host makes shows in the editor; with the host's timers offered but never
// fired, the same change does not show.
TEST_P(ClapGui, IdlesOnItsOwnTimerWhereTheHostOffersNone) {
    for (bool hostTimers : {true, false}) {
        SCOPED_TRACE(hostTimers ? "host timers, never fired" : "no host timers");
        claphost::offerTimerSupport(hostTimers);
        struct OfferAgain {
            ~OfferAgain() { claphost::offerTimerSupport(true); }
        } offerAgain;
        claphost::Bundle bundle(claphost::bundlePath(GetParam()));
        ASSERT_TRUE(bundle.ok()) << bundle.error();
        claphost::Instance instance(bundle);
        ASSERT_TRUE(instance.ok());
        const auto* gui = instance.extension<clap::PluginGui>(clap::kExtGui);
        if (!gui) return;
        const clap::Plugin* plugin = instance.plugin();
        std::uint32_t width = 0, height = 0;
        ASSERT_TRUE(gui->create(plugin, clap::kWindowApiWin32, false));
        ASSERT_TRUE(gui->getSize(plugin, &width, &height));
        EmbeddingParent parent{int(width), int(height)};
        const clap::Window window = clapWindow(parent);
        ASSERT_TRUE(gui->setParent(plugin, &window));
        ASSERT_TRUE(gui->show(plugin));
        const RasterImage before = parent.editorAfter(300, int(width), int(height));
        claphost::ParameterEvents changes;
        for (std::uint32_t i = 0; i < instance.params().count(plugin); ++i)
            changes.add(i, instance.value(i) < 0.5 ? 0.9 : 0.1);
        instance.flush(changes);
        const RasterImage after = parent.editorAfter(300, int(width), int(height));
        ASSERT_FALSE(before.pixels.empty());
        EXPECT_EQ(before.pixels != after.pixels, !hostTimers);
        gui->destroy(plugin);
    }
}
#endif

INSTANTIATE_TEST_SUITE_P(EveryDeliverable, ClapGui, ::testing::ValuesIn(claphost::bundleNames()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

}  // namespace
