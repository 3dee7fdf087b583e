/*
 * Defines the parameterised tests that every editor library runs against its headless twin,
 * reading each library's sizes, splash bitmap, click points and art check from a SharedEditorCase
 * row. Each test loads the twin, applies the row's settings before opening, and compares pixels,
 * the modal view, parameters and gesture calls. showsPieces builds a row's art check from a list
 * of bitmap pieces.
 */
#include "SharedEditorCases.h"

#include "ResourceBitmaps.h"
#include "SplashOverlay.h"

namespace {

// Automation, begin and end of edit gestures the host received.
std::size_t gestureCallCount(const testhost::TestHost& host) {
    // Only automate, begin-edit and end-edit calls count; idle and other host calls don't.
    std::size_t n = 0;
    for (const testhost::HostCall& c : host.calls())
        if (c.opcode == audioMasterAutomate || c.opcode == audioMasterBeginEdit || c.opcode == audioMasterEndEdit) ++n;
    return n;
}

// The frame's one splash overlay (null when it has none or more than one).
View* splashView(const TwinEditor& editor) {
    // A second overlay makes the answer null, so the assertions below fail when splashes pile up.
    View* found = nullptr;
    const EditorFrame* frame = editor.frame();
    for (std::int32_t i = 0; frame && i < frame->viewCount(); ++i)
        if (dynamic_cast<SplashOverlay*>(frame->viewAt(i))) {
            if (found) return nullptr;
            found = frame->viewAt(i);
        }
    return found;
}

// Reads as many parameters as the loaded effect declares.
std::vector<float> parameters(testhost::TestHost& host) {
    std::vector<float> values;
    for (std::int32_t i = 0; i < host.effect()->numParams; ++i) values.push_back(host.getParameter(i));
    return values;
}

// Pixels and parameters are captured and the calls are cleared after opening. The second click
// must then leave no gesture calls, equal parameters and an unchanged picture.
TEST_P(SharedEditorCases, SplashCoversTheEditorUntilTheNextClick) {
    const SharedEditorCase& c = GetParam();
    TwinEditor editor(c.library);
    ASSERT_TRUE(editor.host.loaded()) << editor.host.error();
    ASSERT_NE(editor.host.instantiateAndStart(), nullptr);
    for (const auto& [tag, value] : c.settings) editor.host.setParameter(tag, value);
    ASSERT_TRUE(editor.open());
    const RasterImage before = editor.pixels();
    const std::vector<float> values = parameters(editor.host);
    editor.host.clearCalls();

    editor.click(c.splashClick);
    EXPECT_TRUE(showsBitmapAt(editor.pixels(), Rect(0, 0, c.widthPx, c.heightPx), resourceBitmap(c.splash), 0));
    ASSERT_NE(splashView(editor), nullptr);
    EXPECT_EQ(editor.frame()->getModalView(), splashView(editor));

    editor.click(c.underSplash);
    EXPECT_EQ(editor.frame()->getModalView(), nullptr);
    EXPECT_EQ(gestureCallCount(editor.host), 0u);
    EXPECT_EQ(parameters(editor.host), values);
    EXPECT_EQ(describeDifference(editor.pixels(), before), "same");
}

// The scale is sent before the editor opens, so the reported rect and the window are already
// doubled; a 240 by 200 editor reports 480 by 400.
TEST_P(SharedEditorCases, AtTwoHundredPercentEveryPieceIsTheTwoTimesArt) {
    const SharedEditorCase& c = GetParam();
    const DisplayScale scale(200);
    TwinEditor editor(c.library);
    ASSERT_TRUE(editor.host.loaded()) << editor.host.error();
    ASSERT_TRUE(editor.setHostScale(2.0f));
    ERect* rect = nullptr;
    ASSERT_EQ(editor.host.dispatch(effEditGetRect, 0, 0, &rect), 1);
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(Point(rect->right - rect->left, rect->bottom - rect->top), Point(2 * c.widthPx, 2 * c.heightPx));
    for (const auto& [tag, value] : c.settings) editor.host.setParameter(tag, value);
    ASSERT_TRUE(editor.open());
    EXPECT_EQ(headless::windowSize(editor.window), Point(2 * c.widthPx, 2 * c.heightPx));
    EXPECT_EQ(c.art(editor, scale), "same");

    editor.click(c.splashClick);
    EXPECT_TRUE(showsBitmapAt(editor.pixels(), scale.toDevice(Rect(0, 0, c.widthPx, c.heightPx)),
                              resourceBitmap(c.splash, scale), 0));
}

}  // namespace

// The pieces are captured by value so the returned check outlives the argument. It stops at the
// first piece that doesn't match and names that bitmap.
std::function<std::string(TwinEditor&, DisplayScale)> showsPieces(std::vector<ArtPiece> pieces) {
    return [pieces](TwinEditor& editor, DisplayScale scale) -> std::string {
        for (const ArtPiece& p : pieces)
            if (!showsBitmapAt(editor.pixels(), scale.toDevice(p.at), resourceBitmap(p.bitmap, scale),
                               scale.toDevice(p.sourceTop)))
                return std::string(p.bitmap) + " differs";
        return "same";
    };
}
