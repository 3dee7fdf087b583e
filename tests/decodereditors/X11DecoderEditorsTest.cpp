// The built orva_decoder_ui and halvane libraries in real X11 windows: each editor opens in
// a parent window of the test, its capture (XGetImage) equals the headless twin's rendering
// of the same values, and one real click through XTest reaches the plug-in: the decoder's
// switch, and the rig menu's choice through the toolkit's own X11 popup. Needs an X server
// (xvfb-run -a); skips without one.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "DecoderEditorChecks.h"
#include "DisplayScale.h"
#include "PngWriter.h"
#include "X11SessionTest.h"

namespace {

struct EditorCase {
    const char* name;
    const char* library;
    int widthPx, heightPx;
};
const EditorCase kDecoder{"decoder", "orva_decoder_ui", 326, 126};
const EditorCase kRigDecoder{"rig_decoder", "halvane", 430, 264};

class X11DecoderEditors : public X11SessionTest {
protected:
    void SetUp() override {
        X11SessionTest::SetUp();
        if (IsSkipped()) return;
        headless::reset();
        x11->createParent(2 * 440, 2 * 280);
    }
    void TearDown() override {
        if (host) host->close();
        host.reset();
        twin.reset();
        X11SessionTest::TearDown();
    }

    // Loads the library and its twin with the same parameter values and host scale factor,
    // and opens both editors.
    void open(const EditorCase& c, const std::vector<std::pair<int, float>>& values, float scaleFactor = 1.0f) {
        editorCase = c;
        scale = DisplayScale::fromFactor(scaleFactor);
        host = std::make_unique<testhost::TestHost>(testhost::pluginPath(c.library));
        ASSERT_TRUE(host->loaded()) << host->error();
        ASSERT_NE(host->instantiateAndStart(), nullptr);
        twin = std::make_unique<TwinEditor>(c.library);
        ASSERT_TRUE(twin->host.loaded()) << twin->host.error();
        ASSERT_NE(twin->host.instantiateAndStart(), nullptr);
        if (!scale.isUnity()) {
            ASSERT_TRUE(host->sendDisplayScale(scaleFactor));
            ASSERT_TRUE(twin->setHostScale(scaleFactor));
        }
        for (auto [index, value] : values) setBoth(index, value);
        ASSERT_TRUE(twin->open());
        ASSERT_EQ(host->dispatch(effEditOpen, 0, 0, x11->parentHandle()), 1);
        ASSERT_TRUE(idleUntil([&] { return x11->childWindow() != 0 && matchesTwin(); }))
            << mismatches << " pixels differ";
    }
    void setBoth(int index, float value) {
        host->setParameter(index, value);
        twin->host.setParameter(index, value);
        if (twin->window) twin->idle();
    }
    // One rasteriser draws both windows, text included: every pixel must match.
    bool matchesTwin() {
        lastCapture = x11->capture(scale.toDevice(editorCase.widthPx), scale.toDevice(editorCase.heightPx));
        const RasterImage& reference = twin->pixels();
        if (lastCapture.width != reference.width || lastCapture.height != reference.height) {
            mismatches = -1;
            return false;
        }
        mismatches = 0;
        for (std::size_t i = 0; i < reference.pixels.size(); ++i)
            mismatches += lastCapture.pixels[i] != reference.pixels[i];
        return mismatches == 0;
    }
    bool idleUntil(const std::function<bool()>& done) { return x11->idleUntil(*host, done); }

    EditorCase editorCase = kDecoder;
    DisplayScale scale;
    std::unique_ptr<testhost::TestHost> host;
    std::unique_ptr<TwinEditor> twin;
    RasterImage lastCapture;
    int mismatches = 0;
};

TEST_F(X11DecoderEditors, DecoderOpensLikeItsTwinAndTheSwitchTakesARealClick) {
    open(kDecoder, {{0, 0.5f}});
    writePng(capturePath("decoder_editor_x11"), lastCapture);
    host->clearCalls();
    x11->clickAt(*host, Point(200, 31));  // the switch's eighth band: Mono
    ASSERT_TRUE(idleUntil([&] { return host->getParameter(0) == 1.0f; }));
    EXPECT_TRUE(host->editGesturesBalanced());
    setBoth(0, 1.0f);
    EXPECT_TRUE(idleUntil([&] { return matchesTwin(); })) << mismatches << " pixels differ";
}

TEST_F(X11DecoderEditors, RigDecoderOpensLikeItsTwinAndTheMenuChoiceGoesThroughOurPopup) {
    open(kRigDecoder, {{0, 3.0f}, {1, 0.25f}, {2, 0.6f}, {3, 1.0f}});
    writePng(capturePath("rig_decoder_editor_x11"), lastCapture);
    // The popup opens below the menu field (18,15)-(287,28): items of 18 pixels from 2 down,
    // the separator 7 pixels high, so "Cube" (item 8) spans 135 to 153.
    const Point cube = x11->toScreen(Point(18 + 40, 28 + 135 + 9));
    host->clearCalls();
    x11->chooseFromPopup(*host, Point(100, 21), cube);
    ASSERT_TRUE(idleUntil([&] { return host->getParameter(0) == 8.0f; }));
    setBoth(0, 8.0f);
    EXPECT_TRUE(idleUntil([&] { return matchesTwin(); })) << mismatches << " pixels differ";
    writePng(capturePath("rig_decoder_editor_x11_cube"), lastCapture);
}

// At 200 % the window is twice the size and equals the twin's rendering at 200 %, and the
// popup is drawn at 200 % too: its items are twice as tall, so "Cube" spans 270 to 306
// below the field's bottom.
TEST_F(X11DecoderEditors, RigDecoderAtTwoHundredPercentOpensLikeItsTwinAndItsPopupIsTwiceAsLarge) {
    open(kRigDecoder, {{0, 3.0f}, {1, 0.25f}, {2, 0.6f}, {3, 1.0f}}, 2.0f);
    writePng(capturePath("rig_decoder_editor_x11_200"), lastCapture);
    const Point cube = x11->toScreen(Point(2 * (18 + 40), 2 * 28 + 270 + 18));
    host->clearCalls();
    x11->chooseFromPopup(*host, Point(200, 42), cube);
    ASSERT_TRUE(idleUntil([&] { return host->getParameter(0) == 8.0f; }));
    setBoth(0, 8.0f);
    EXPECT_TRUE(idleUntil([&] { return matchesTwin(); })) << mismatches << " pixels differ";
}

}  // namespace
