// The gui extension of every CLAP deliverable in a real window of the platform (X11 under
// Xvfb, Win32 under Wine): only embedded windows of the platform's own system, the VST 2
// editor's size (the one the user cannot change), the editor's window inside the host's
// after set_parent, a click on a control reaching the host as a gesture, its idle timer
// registered while shown and gone after hide and destroy. The host's scale reaches the
// editor, the gui's size follows it, and a scale change while shown makes the editor ask
// the host to resize.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "ClapTestHost.h"
#include "FormatTestSupport.h"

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
// the decoder's layout switch (its Mono band), the rig decoder's volume fader, the
// binaural monitor's order switch (its first-order half) and the higher-order editors'
// order switches (their first-order band).
bool controlPointOf(const std::string& library, Point& point) {
    for (const editors::Layout& layout : editors::firstOrderLayouts())
        if (library == layout.library) {
            point = layout.someControl;
            return true;
        }
    const std::pair<const char*, Point> decoders[] = {
        {"orva_decoder_ui", Point(200, 31)}, {"halvane", Point(331, 120)}, {"orva_binaural", Point(20, 149)},
        {"orva_encoder", Point(20, 179)},     {"orva_rotator", Point(312, 43)}};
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

// The gui extension of a deliverable with an editor, created for the platform's window
// api; null (with a test failure) when it cannot be.
const clap::PluginGui* createdGui(const claphost::Instance& instance) {
    const auto* gui = instance.extension<clap::PluginGui>(clap::kExtGui);
    EXPECT_NE(gui, nullptr);
    if (!gui) return nullptr;
    const char* api = nullptr;
    bool floating = true;
    EXPECT_TRUE(gui->getPreferredApi(instance.plugin(), &api, &floating));
    EXPECT_TRUE(gui->create(instance.plugin(), api, false));
    return gui;
}

// Lets the shown editor idle (the host's timers) until the host has had `count` resize
// requests, for at most `rounds` idle periods of 10 ms.
void idleUntilResizeRequests(const claphost::Instance& instance, std::size_t count, int rounds = 200) {
    for (int round = 0; round < rounds && claphost::resizeRequests().size() < count; ++round)
        instance.fireTimers(1);
}

class ClapGuiScale : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        bundle.reset(new claphost::Bundle(claphost::bundlePath(GetParam())));
        ASSERT_TRUE(bundle->ok()) << bundle->error();
        instance.reset(new claphost::Instance(*bundle));
        ASSERT_TRUE(instance->ok());
        vst = testhost::startedVst2(GetParam());
        ASSERT_NE(vst, nullptr);
    }
    bool hasEditor() const { return (vst->effect()->flags & effFlagsHasEditor) != 0; }

    std::unique_ptr<claphost::Bundle> bundle;
    std::unique_ptr<claphost::Instance> instance;
    std::unique_ptr<testhost::TestHost> vst;
};

// For each display scale: set_scale is taken as the VST 2 build takes it, get_size is the
// VST 2 editor's size at that scale (which follows the factor), and that is the one size
// adjust_size and set_size allow. Plug-ins without an editor refuse the scale and offer no
// gui extension.
TEST_P(ClapGuiScale, TakesEachScaleAndHasTheEditorsSizeAtIt) {
    if (!hasEditor()) {
        EXPECT_EQ(instance->extension<clap::PluginGui>(clap::kExtGui), nullptr);
        EXPECT_FALSE(testhost::vst2EditorSizeAt(*vst, 2.0f).taken);
        return;
    }
    const clap::PluginGui* gui = createdGui(*instance);
    ASSERT_NE(gui, nullptr);
    const clap::Plugin* plugin = instance->plugin();
    const testhost::EditorSizeAtScale unscaled = testhost::vst2EditorSizeAt(*vst, 1.0f);
    for (float factor : testhost::kEditorScales) {
        SCOPED_TRACE("scale " + std::to_string(factor));
        const testhost::EditorSizeAtScale expected = testhost::vst2EditorSizeAt(*vst, factor);
        EXPECT_TRUE(expected.taken) << "the VST 2 build takes the scale";
        EXPECT_NEAR(expected.width, factor * unscaled.width, 1.0) << "the VST 2 editor's size follows the scale";
        EXPECT_TRUE(gui->setScale(plugin, factor));
        std::uint32_t width = 0, height = 0;
        ASSERT_TRUE(gui->getSize(plugin, &width, &height));
        EXPECT_EQ(width, std::uint32_t(expected.width));
        EXPECT_EQ(height, std::uint32_t(expected.height));
        EXPECT_FALSE(gui->canResize(plugin));
        std::uint32_t tryWidth = width + 10, tryHeight = height + 10;
        ASSERT_TRUE(gui->adjustSize(plugin, &tryWidth, &tryHeight));
        EXPECT_EQ(tryWidth, width);
        EXPECT_EQ(tryHeight, height);
        EXPECT_TRUE(gui->setSize(plugin, width, height));
        EXPECT_FALSE(gui->setSize(plugin, width + 10, height + 10));
    }
    gui->destroy(plugin);
    EXPECT_FALSE(gui->setScale(plugin, 2.0)) << "no editor to scale once destroyed";
}

// A scale change while shown: the editor rebuilds at its next idle and asks for its new
// size, which reaches the host's request_resize once per change as the VST 2 editor's size
// at that scale, and set_size then accepts it. Once destroyed, nothing reaches the host.
TEST_P(ClapGuiScale, AsksTheHostToResizeWhenTheScaleChangesWhileShown) {
    if (!hasEditor()) return;
    const clap::PluginGui* gui = createdGui(*instance);
    ASSERT_NE(gui, nullptr);
    const clap::Plugin* plugin = instance->plugin();
    // Opened at 100 % whatever the screen's dpi, so each scale of the table is a change.
    ASSERT_TRUE(gui->setScale(plugin, 1.0));
    std::uint32_t width = 0, height = 0;
    ASSERT_TRUE(gui->getSize(plugin, &width, &height));
    EmbeddingParent parent{int(width), int(height)};
    ASSERT_TRUE(parent.available());
    const clap::Window window = clapWindow(parent);
    ASSERT_TRUE(gui->setParent(plugin, &window));
    ASSERT_TRUE(gui->show(plugin));
    for (float factor : testhost::kEditorScales) {
        SCOPED_TRACE("scale " + std::to_string(factor));
        const testhost::EditorSizeAtScale expected = testhost::vst2EditorSizeAt(*vst, factor);
        const std::size_t before = claphost::resizeRequests().size();
        EXPECT_TRUE(gui->setScale(plugin, factor));
        idleUntilResizeRequests(*instance, before + 1);
        idleUntilResizeRequests(*instance, before + 2, 5);  // a few more idles: no second request
        const std::vector<claphost::ResizeRequest> requests = claphost::resizeRequests();
        ASSERT_EQ(requests.size(), before + 1);
        EXPECT_EQ(requests.back().width, std::uint32_t(expected.width));
        EXPECT_EQ(requests.back().height, std::uint32_t(expected.height));
        EXPECT_TRUE(gui->setSize(plugin, requests.back().width, requests.back().height));
        ASSERT_TRUE(gui->getSize(plugin, &width, &height));
        EXPECT_EQ(width, std::uint32_t(expected.width));
        EXPECT_TRUE(parent.hasChild());
    }
    gui->destroy(plugin);
    const std::size_t afterDestroy = claphost::resizeRequests().size();
    EXPECT_FALSE(gui->setScale(plugin, 2.0));
    idleUntilResizeRequests(*instance, afterDestroy + 1, 5);
    EXPECT_EQ(claphost::resizeRequests().size(), afterDestroy);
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
INSTANTIATE_TEST_SUITE_P(EveryDeliverable, ClapGuiScale, ::testing::ValuesIn(claphost::bundleNames()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

}  // namespace
