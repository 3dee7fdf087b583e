// The X11 UI of every LV2 bundle with an editor, in a real window of the X display: it
// opens only inside a host window, tells the host its size (at the host's scale factor when
// given, the VST 2 build's size at that scale), idles, and takes any port event without
// harm.
#include <gtest/gtest.h>

#include <cstring>
#include <limits>

#include "FormatTestSupport.h"
#include "Lv2TestHost.h"
#include "TestHost.h"
#include "lv2/atom/atom.h"

// Last: its macros (None, Bool, ...) clash with names in the headers above.
#include <X11/Xlib.h>

using namespace lv2test;

namespace {

struct UiHost {
    int width = 0, height = 0, resizes = 0;
    std::vector<std::pair<std::uint32_t, float>> writes;
    static int resize(LV2UI_Feature_Handle h, int width, int height) {
        auto* self = static_cast<UiHost*>(h);
        self->width = width;
        self->height = height;
        ++self->resizes;
        return 0;
    }
    static void write(LV2UI_Controller c, std::uint32_t port, std::uint32_t size, std::uint32_t, const void* buffer) {
        float value = 0.0f;
        if (size == sizeof value) std::memcpy(&value, buffer, sizeof value);
        static_cast<UiHost*>(c)->writes.emplace_back(port, value);
    }
};

class Lv2Ui : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        display = XOpenDisplay(nullptr);
        if (!display) GTEST_SKIP() << "no X display";
        parent = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1200, 900, 0, 0, 0);
        XMapWindow(display, parent);
        XSync(display, False);
    }
    void TearDown() override {
        if (!display) return;
        XDestroyWindow(display, parent);
        XCloseDisplay(display);
    }
    Display* display = nullptr;
    Window parent = 0;
};

TEST_P(Lv2Ui, OpensInTheHostWindowAtTheHostsScale) {
    const Bundle bundle(GetParam());
    ASSERT_TRUE(bundle.loaded());
    auto vst = testhost::startedVst2(GetParam());
    ASSERT_TRUE(vst);
    if (!bundle.ui) {
        EXPECT_FALSE(vst->effect()->flags & effFlagsHasEditor);
        return;
    }
    const auto* idle = static_cast<const LV2UI_Idle_Interface*>(bundle.ui->extension_data(LV2_UI__idleInterface));
    ASSERT_TRUE(idle && idle->idle);
    const auto vstSize = testhost::vst2EditorSizeAt(*vst, 1.0f);
    const auto vstSize2x = testhost::vst2EditorSizeAt(*vst, 2.0f);
    const std::string uri = uriOf(GetParam());
    UiHost host;
    LV2UI_Widget widget = nullptr;

    // No parent window: refused.
    const LV2_Feature* bare[] = {nullptr};
    EXPECT_EQ(bundle.ui->instantiate(bundle.ui, uri.c_str(), "", UiHost::write, &host, &widget, bare), nullptr);

    for (const float scale : {0.0f, 2.0f}) {
        HostFeatures features;
        LV2UI_Resize resize{&host, UiHost::resize};
        LV2_Feature parentFeature{LV2_UI__parent, reinterpret_cast<void*>(parent)};
        LV2_Feature resizeFeature{LV2_UI__resize, &resize};
        const LV2_Options_Option options[] = {
            {LV2_OPTIONS_INSTANCE, 0, features.map.map(LV2_UI__scaleFactor), sizeof(float),
             features.map.map(LV2_ATOM__Float), &scale},
            {LV2_OPTIONS_INSTANCE, 0, 0, 0, 0, nullptr}};
        LV2_Feature optionsFeature{LV2_OPTIONS__options, const_cast<LV2_Options_Option*>(options)};
        const LV2_Feature* list[] = {&parentFeature, &resizeFeature, &features.mapFeature, &optionsFeature, nullptr};
        host = UiHost{};
        LV2UI_Handle ui = bundle.ui->instantiate(bundle.ui, uri.c_str(), "", UiHost::write, &host, &widget, list);
        ASSERT_NE(ui, nullptr) << "scale " << scale;
        const auto& expected = scale == 2.0f ? vstSize2x : vstSize;
        EXPECT_EQ(host.width, expected.width) << "scale " << scale;
        EXPECT_EQ(host.height, expected.height) << "scale " << scale;
        EXPECT_EQ(idle->idle(ui), 0);
        // Port events of every shape a host may send: only float values of control ports count.
        const float values[] = {0.5f, std::numeric_limits<float>::quiet_NaN(), -1e9f, 1e9f};
        const std::uint32_t audio = static_cast<std::uint32_t>(vst->effect()->numInputs + vst->effect()->numOutputs);
        const std::uint32_t ports = audio + static_cast<std::uint32_t>(vst->effect()->numParams);
        for (std::uint32_t port = 0; port <= ports + 1; ++port)
            for (const float& v : values) {
                bundle.ui->port_event(ui, port, sizeof v, 0, &v);
                bundle.ui->port_event(ui, port, 1, 0, &v);
                bundle.ui->port_event(ui, port, sizeof v, 7, &v);
            }
        bundle.ui->port_event(ui, audio, sizeof(float), 0, nullptr);
        EXPECT_EQ(idle->idle(ui), 0);
        EXPECT_TRUE(host.writes.empty()) << "the host's own values are not sent back";
        bundle.ui->cleanup(ui);
    }
}

INSTANTIATE_TEST_SUITE_P(AllBundles, Lv2Ui, ::testing::ValuesIn(bundleNames()),
                         [](const auto& info) { return info.param; });

}  // namespace
