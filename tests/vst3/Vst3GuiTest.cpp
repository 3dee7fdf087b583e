// The editor view of every VST 3 deliverable in a real window of the platform (X11 under
// Xvfb, Win32 under Wine): only the platform's own window type, the VST 2 editor's size
// (the one the user cannot change), the editor's window inside the host's after attached
// and gone after removed, any number of times; on Linux its idle timer on the host's run
// loop while attached, and a click on a control reaching the host as beginEdit,
// performEdit and endEdit; on Windows its own timer, so a change the host makes shows in
// the editor. The host's content scale reaches the editor, the view's size follows it, and
// a scale change while attached makes the editor ask the frame for its new size.
#include <gtest/gtest.h>

#include <algorithm>

#include "EmbeddingParent.h"
#include "FormatTestSupport.h"
#include "Vst3TestHost.h"
#if !defined(_WIN32)
#include "EditorLayouts.h"
#endif

namespace {

using namespace vst3;

// The run loop is a Linux interface: frames offer it there only, as hosts do.
#if defined(_WIN32)
constexpr FIDString kNativeType = kPlatformTypeHWND;
constexpr FIDString kOtherType = kPlatformTypeX11EmbedWindowID;
constexpr bool kFramesOfferRunLoop = false;
#else
constexpr FIDString kNativeType = kPlatformTypeX11EmbedWindowID;
constexpr FIDString kOtherType = kPlatformTypeHWND;
constexpr bool kFramesOfferRunLoop = true;
#endif

void* parentOf(const EmbeddingParent& parent) { return reinterpret_cast<void*>(parent.handle()); }

struct ViewRelease {
    void operator()(IPlugView* view) const { view->release(); }
};
using ViewPointer = std::unique_ptr<IPlugView, ViewRelease>;

class Vst3Gui : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        module.reset(new vst3host::Module(vst3host::binaryPath(GetParam())));
        ASSERT_TRUE(module->ok()) << module->error();
        instance.reset(new vst3host::Instance(*module));
        ASSERT_TRUE(instance->ok());
        vst = testhost::startedVst2(GetParam());
        ASSERT_NE(vst, nullptr);
    }
    bool hasEditor() const { return (vst->effect()->flags & effFlagsHasEditor) != 0; }

    std::unique_ptr<vst3host::Module> module;
    std::unique_ptr<vst3host::Instance> instance;
    std::unique_ptr<testhost::TestHost> vst;
};

#if !defined(_WIN32)
// A click on one of the editor's controls (first-order editors, whose layouts the tests
// know) reaches the component handler, at the view's next idle calls, as one gesture on one
// parameter whose last value is the value the plug-in now holds.
void expectEditsReachTheHandler(const std::string& library, vst3host::Instance& instance, EmbeddingParent& parent,
                                vst3host::Frame& frame) {
    const auto& layouts = editors::firstOrderLayouts();
    const auto layout =
        std::find_if(layouts.begin(), layouts.end(), [&](const editors::Layout& l) { return library == l.library; });
    if (layout == layouts.end()) return;
    SCOPED_TRACE("click on a control of " + library);
    std::vector<vst3host::Edit>& edits = instance.handler().edits;
    edits.clear();
    parent.click(layout->someControl);
    frame.fireTimers(10);
    ASSERT_GE(edits.size(), 2u);
    EXPECT_EQ(edits.front().kind, vst3host::Edit::Begin);
    EXPECT_EQ(edits.back().kind, vst3host::Edit::End);
    for (const vst3host::Edit& edit : edits) EXPECT_EQ(edit.id, edits.front().id);
    for (std::size_t i = 1; i + 1 < edits.size(); ++i) EXPECT_EQ(edits[i].kind, vst3host::Edit::Perform);
    if (edits.size() > 2) {
        EXPECT_EQ(edits[edits.size() - 2].value, instance.controller().getParamNormalized(edits.front().id));
    }
}
#endif

TEST_P(Vst3Gui, EmbedsTheVst2EditorAtItsFixedSizeAnyNumberOfTimes) {
    IEditController& controller = instance->controller();
    EXPECT_EQ(controller.createView("no such view"), nullptr);
    EXPECT_EQ(controller.createView(nullptr), nullptr);
    ViewPointer view(controller.createView(kEditorViewType));
    if (!hasEditor()) {
        EXPECT_EQ(view, nullptr);
        return;
    }
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(controller.createView(kEditorViewType), nullptr) << "one view at a time";
    EXPECT_EQ(view->isPlatformTypeSupported(kNativeType), kResultTrue);
    EXPECT_EQ(view->isPlatformTypeSupported(kOtherType), kResultFalse);

    ERect* rect = nullptr;
    ASSERT_TRUE(vst->dispatch(effEditGetRect, 0, 0, &rect) && rect);
    ViewRect size{};
    ASSERT_EQ(view->getSize(&size), kResultOk);
    EXPECT_EQ(size.right - size.left, rect->right - rect->left);
    EXPECT_EQ(size.bottom - size.top, rect->bottom - rect->top);
    EXPECT_EQ(view->getSize(nullptr), kInvalidArgument);
    EXPECT_EQ(view->canResize(), kResultFalse);
    ViewRect larger{0, 0, size.right + 10, size.bottom};
    EXPECT_EQ(view->onSize(&larger), kResultFalse);
    EXPECT_EQ(view->checkSizeConstraint(&larger), kResultOk);
    EXPECT_EQ(larger.right, size.right) << "the constraint is the one size";
    EXPECT_EQ(view->onSize(&size), kResultOk);

    vst3host::Frame frame(kFramesOfferRunLoop);
    ASSERT_EQ(view->setFrame(&frame), kResultOk);
    EmbeddingParent parent{size.right, size.bottom};
    ASSERT_TRUE(parent.available());
    EXPECT_EQ(view->attached(nullptr, kNativeType), kInvalidArgument);
    EXPECT_EQ(view->attached(parentOf(parent), kOtherType), kInvalidArgument);
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE("attach " + std::to_string(round + 1));
        ASSERT_EQ(view->attached(parentOf(parent), kNativeType), kResultOk);
        frame.fireTimers(5);
        EXPECT_TRUE(parent.hasChild());
#if !defined(_WIN32)
        EXPECT_EQ(frame.timers.size(), 1u);
        if (round == 0) expectEditsReachTheHandler(GetParam(), *instance, parent, frame);
#endif
        ASSERT_EQ(view->removed(), kResultOk);
        EXPECT_TRUE(frame.timers.empty());
        EXPECT_FALSE(parent.hasChild());
    }
    ASSERT_EQ(view->attached(parentOf(parent), kNativeType), kResultOk);
    view.reset();  // a host may release an attached view: it closes the editor
    EXPECT_FALSE(parent.hasChild());
    EXPECT_TRUE(frame.timers.empty());
    EXPECT_EQ(frame.references, 0) << "the view let go of the frame and its run loop";
    view.reset(controller.createView(kEditorViewType));
    EXPECT_NE(view, nullptr) << "a new view once the last one is gone";
}

// The view's content scale interface; null when the view does not offer it.
IPlugViewContentScaleSupport* contentScaleOf(IPlugView& view) {
    void* found = nullptr;
    if (view.queryInterface(kIPlugViewContentScaleSupportIid.tuid(), &found) != kResultOk) return nullptr;
    return static_cast<IPlugViewContentScaleSupport*>(found);
}

struct ContentScaleRelease {
    void operator()(IPlugViewContentScaleSupport* scaling) const { scaling->release(); }
};
using ContentScalePointer = std::unique_ptr<IPlugViewContentScaleSupport, ContentScaleRelease>;

// Lets the attached view idle until the frame has had `count` resize requests, for at most
// `rounds` idle periods of 10 ms: on Linux through the host's run loop, on Windows through
// the view's own timer in the host's message loop.
void idleUntilResizes(vst3host::Frame& frame, EmbeddingParent& parent, std::size_t count, int rounds = 200) {
    for (int round = 0; round < rounds && frame.resizes.size() < count; ++round) {
#if defined(_WIN32)
        parent.runMessageLoop(10);
#else
        (void)parent;
        frame.fireTimers(1);
#endif
    }
}

// For each display scale: the view takes the factor as the VST 2 build does, its size is
// the VST 2 editor's size at that scale (which follows the factor), and the size the user
// cannot change is that one. Plug-ins without an editor refuse the scale and have no view.
TEST_P(Vst3Gui, TakesEachContentScaleAndHasTheEditorsSizeAtIt) {
    ViewPointer view(instance->controller().createView(kEditorViewType));
    if (!hasEditor()) {
        EXPECT_EQ(view, nullptr);
        EXPECT_FALSE(testhost::vst2EditorSizeAt(*vst, 2.0f).taken);
        return;
    }
    ASSERT_NE(view, nullptr);
    ContentScalePointer scaling(contentScaleOf(*view));
    ASSERT_NE(scaling, nullptr);
    const testhost::EditorSizeAtScale unscaled = testhost::vst2EditorSizeAt(*vst, 1.0f);
    for (float factor : testhost::kEditorScales) {
        SCOPED_TRACE("content scale " + std::to_string(factor));
        const testhost::EditorSizeAtScale expected = testhost::vst2EditorSizeAt(*vst, factor);
        EXPECT_TRUE(expected.taken) << "the VST 2 build takes the scale";
        EXPECT_NEAR(expected.width, factor * unscaled.width, 1.0) << "the VST 2 editor's size follows the scale";
        EXPECT_EQ(scaling->setContentScaleFactor(factor), kResultTrue);
        ViewRect size{};
        ASSERT_EQ(view->getSize(&size), kResultOk);
        EXPECT_EQ(size.right - size.left, expected.width);
        EXPECT_EQ(size.bottom - size.top, expected.height);
        EXPECT_EQ(view->canResize(), kResultFalse);
        EXPECT_EQ(view->onSize(&size), kResultOk);
        ViewRect larger{0, 0, size.right + 10, size.bottom + 10};
        EXPECT_EQ(view->onSize(&larger), kResultFalse);
        ASSERT_EQ(view->checkSizeConstraint(&larger), kResultOk);
        EXPECT_EQ(larger.right, size.right);
        EXPECT_EQ(larger.bottom, size.bottom);
    }
}

// A scale change while attached: the editor rebuilds at its next idle and asks for its new
// size, which reaches the frame once per change as the VST 2 editor's size at that scale,
// and the view accepts it in onSize. Once removed, a scale change reaches the frame no more.
TEST_P(Vst3Gui, AsksTheFrameForTheNewSizeWhenTheScaleChangesWhileAttached) {
    if (!hasEditor()) return;
    ViewPointer view(instance->controller().createView(kEditorViewType));
    ASSERT_NE(view, nullptr);
    ContentScalePointer scaling(contentScaleOf(*view));
    ASSERT_NE(scaling, nullptr);
    // Opened at 100 % whatever the screen's dpi, so each scale of the table is a change.
    ASSERT_EQ(scaling->setContentScaleFactor(1.0f), kResultTrue);
    ViewRect size{};
    ASSERT_EQ(view->getSize(&size), kResultOk);
    vst3host::Frame frame(kFramesOfferRunLoop);
    ASSERT_EQ(view->setFrame(&frame), kResultOk);
    EmbeddingParent parent{size.right, size.bottom};
    ASSERT_TRUE(parent.available());
    ASSERT_EQ(view->attached(parentOf(parent), kNativeType), kResultOk);
    for (float factor : testhost::kEditorScales) {
        SCOPED_TRACE("content scale " + std::to_string(factor));
        const testhost::EditorSizeAtScale expected = testhost::vst2EditorSizeAt(*vst, factor);
        const std::size_t before = frame.resizes.size();
        EXPECT_EQ(scaling->setContentScaleFactor(factor), kResultTrue);
        idleUntilResizes(frame, parent, before + 1);
        idleUntilResizes(frame, parent, before + 2, 5);  // a few more idles: no second request
        ASSERT_EQ(frame.resizes.size(), before + 1);
        EXPECT_EQ(frame.resizes.back().width, expected.width);
        EXPECT_EQ(frame.resizes.back().height, expected.height);
        EXPECT_EQ(frame.resizes.back().onSizeResult, kResultOk);
        ASSERT_EQ(view->getSize(&size), kResultOk);
        EXPECT_EQ(size.right - size.left, expected.width);
        EXPECT_TRUE(parent.hasChild());
    }
    ASSERT_EQ(view->removed(), kResultOk);
    const std::size_t afterRemoval = frame.resizes.size();
    EXPECT_EQ(scaling->setContentScaleFactor(2.0f), kResultTrue) << "the scale is taken while detached too";
    idleUntilResizes(frame, parent, afterRemoval + 1, 5);
    EXPECT_EQ(frame.resizes.size(), afterRemoval);
}

#if defined(_WIN32)
// On Windows the view idles on a timer of its own: a change the host makes shows in the
// editor while the host's message loop runs. With a frame that offers a run loop whose
// timers never fire, the same change does not show, so it is the view's own timer at work.
TEST_P(Vst3Gui, IdlesOnItsOwnTimerOnWindows) {
    for (bool runLoop : {true, false}) {
        SCOPED_TRACE(runLoop ? "a run loop that never fires" : "no run loop");
        vst3host::Instance fresh(*module);
        ASSERT_TRUE(fresh.ok());
        IEditController& controller = fresh.controller();
        ViewPointer view(controller.createView(kEditorViewType));
        if (!view) return;
        ViewRect size{};
        ASSERT_EQ(view->getSize(&size), kResultOk);
        vst3host::Frame frame(runLoop);
        view->setFrame(&frame);
        EmbeddingParent parent{size.right, size.bottom};
        ASSERT_EQ(view->attached(parentOf(parent), kNativeType), kResultOk);
        const RasterImage before = parent.editorAfter(300, size.right, size.bottom);
        for (std::int32_t i = 0; i < controller.getParameterCount(); ++i) {
            ParameterInfo info{};
            ASSERT_EQ(controller.getParameterInfo(i, info), kResultOk);
            if (info.flags & ParameterInfo::kIsProgramChange) continue;
            controller.setParamNormalized(info.id, controller.getParamNormalized(info.id) < 0.5 ? 0.9 : 0.1);
        }
        const RasterImage after = parent.editorAfter(300, size.right, size.bottom);
        ASSERT_FALSE(before.pixels.empty());
        EXPECT_EQ(before.pixels != after.pixels, !runLoop);
        view->removed();
    }
}
#endif

INSTANTIATE_TEST_SUITE_P(EveryDeliverable, Vst3Gui, ::testing::ValuesIn(vst3host::bundleNames()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

}  // namespace
