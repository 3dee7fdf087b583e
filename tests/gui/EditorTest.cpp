// GuiEditor bound to an in-process plug-in on the headless backend: binding, host requests,
// idle rules, drag servicing with simulated ticks and the shared window class.
#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdio>
#include <functional>
#include <vector>

#include "AudioEffectX.h"
#include "EditorFrame.h"
#include "EditorWindowClass.h"
#include "GuiEditor.h"
#include "HeadlessPlatform.h"
#include "KnobMode.h"
#include "ModuleState.h"

namespace {

struct HostLog {
    std::vector<std::int32_t> opcodes;
    std::vector<std::uint32_t> idleTicks;
    std::function<void()> onIdle;
};
HostLog* currentLog = nullptr;

std::intptr_t recordingHost(AEffect*, std::int32_t opcode, std::int32_t, std::intptr_t, void*, float) {
    if (opcode == audioMasterVersion) return 2400;
    if (!currentLog) return 0;
    currentLog->opcodes.push_back(opcode);
    if (opcode == audioMasterIdle) {
        currentLog->idleTicks.push_back(platform::tickCountMs());
        if (currentLog->onIdle) currentLog->onIdle();
    }
    return 0;
}

class CountingView : public View {
public:
    using View::View;
    void draw(DrawContext*) override { ++draws; }
    int draws = 0;
};

class TestEditor : public GuiEditor {
public:
    using GuiEditor::GuiEditor;
    std::int32_t open(void* parent) override {
        beginOpen(parent);
        frame = new EditorFrame(Rect(0, 0, 60, 40), parent, this);
        view = new CountingView(Rect(0, 0, 10, 10));
        frame->addView(view);
        return 1;
    }
    void close() override {
        delete frame;
        frame = nullptr;
        view = nullptr;
    }
    void refresh() override { ++refreshes; }
    CountingView* view = nullptr;
    int refreshes = 0;
};

class Plugin : public AudioEffectX {
public:
    Plugin() : AudioEffectX(recordingHost, 1, 1) { editorObject = new TestEditor(this); }
    void process(float**, float**, std::int32_t) override {}
    TestEditor* editorObject;
};

class EditorTest : public ::testing::Test {
protected:
    void SetUp() override {
        headless::reset();
        currentLog = &log;
    }
    void TearDown() override { currentLog = nullptr; }
    HostLog log;
    int parent = 0;
};

}  // namespace

TEST_F(EditorTest, BindsItselfToThePluginAndAnswersHostRequests) {
    const int comBefore = headless::componentObjectDepth();
    {
        Plugin plugin;
        EXPECT_EQ(plugin.getEditor(), plugin.editorObject);
        EXPECT_TRUE(plugin.getAeffect()->flags & effFlagsHasEditor);
        EXPECT_EQ(headless::componentObjectDepth(), comBefore + 1);

        ERect* rect = nullptr;
        EXPECT_EQ(plugin.dispatcher(effEditGetRect, 0, 0, &rect, 0.0f), 1);
        ASSERT_NE(rect, nullptr);
        VstKeyCode key{'a', 0, 0};
        (void)key;
        EXPECT_EQ(plugin.dispatcher(effEditKeyDown, 'a', 0, nullptr, 0.0f), -1);
        EXPECT_EQ(plugin.dispatcher(effEditKeyUp, 'a', 0, nullptr, 0.0f), -1);
        EXPECT_EQ(plugin.dispatcher(effSetEditKnobMode, 0, 2, nullptr, 0.0f), 1);
        EXPECT_EQ(editorKnobMode(), kLinearMode);
        EXPECT_EQ(plugin.dispatcher(effEditOpen, 0, 0, &parent, 0.0f), 1);
        EXPECT_EQ(plugin.editorObject->getFrame()->getKnobMode(), kLinearMode);
        EXPECT_EQ(plugin.editorObject->getSystemWindow(), &parent);
        plugin.dispatcher(effSetEditKnobMode, 0, 0, nullptr, 0.0f);
        // Closed by the plug-in's destruction only: the window still goes away.
    }
    EXPECT_EQ(headless::componentObjectDepth(), comBefore);
    EXPECT_EQ(headless::liveWindowCount(), 0);
}

TEST_F(EditorTest, IdleRefreshesWhenFlaggedAndDrawsOnlyAfterThePaint) {
    Plugin plugin;
    TestEditor* editor = plugin.editorObject;
    plugin.dispatcher(effEditOpen, 0, 0, &parent, 0.0f);  // open marks for refresh
    plugin.dispatcher(effEditIdle, 0, 0, nullptr, 0.0f);
    EXPECT_EQ(editor->refreshes, 1);
    EXPECT_EQ(editor->view->draws, 0);
    plugin.dispatcher(effEditIdle, 0, 0, nullptr, 0.0f);
    EXPECT_EQ(editor->refreshes, 1);
    headless::paint(editor->getFrame()->getWindow());
    plugin.dispatcher(effEditIdle, 0, 0, nullptr, 0.0f);
    EXPECT_EQ(editor->view->draws, 2);
    plugin.dispatcher(effEditClose, 0, 0, nullptr, 0.0f);
    plugin.dispatcher(effEditIdle, 0, 0, nullptr, 0.0f);  // idle while closed is harmless
    EXPECT_EQ(editor->getFrame(), nullptr);
}

TEST_F(EditorTest, DragServiceIdlesAboutEveryFiftyMillisecondsWithFourMillisecondPolls) {
    Plugin plugin;
    TestEditor* editor = plugin.editorObject;
    plugin.dispatcher(effEditOpen, 0, 0, &parent, 0.0f);
    platform::NativeWindow* window = editor->getFrame()->getWindow();
    for (int i = 0; i < 5; ++i) headless::postPaint(window);

    while (platform::tickCountMs() < 400) editor->serviceDuringDrag();
    // The first call idles at once; each later idle is due 50 ms before the 100 ms mark
    // and found by a 4 ms poll: ticks 0, 52, 104, ...
    const std::vector<std::uint32_t> expected = {0, 52, 104, 156, 208, 260, 312, 364};
    EXPECT_EQ(log.idleTicks, expected);
    EXPECT_EQ(headless::sleptMs() % 4, 0u);
    EXPECT_EQ(headless::sleepCalls(), int(headless::sleptMs() / 4));
    // One pending paint per idle pass.
    EXPECT_EQ(headless::pendingPaintCount(), 0u);
    EXPECT_EQ(editor->view->draws > 0, true);
}

TEST_F(EditorTest, EditIdleFromInsideHostIdleDoesNothing) {
    Plugin plugin;
    TestEditor* editor = plugin.editorObject;
    plugin.dispatcher(effEditOpen, 0, 0, &parent, 0.0f);
    headless::paint(editor->getFrame()->getWindow());
    const int drawsAfterPaint = editor->view->draws;
    bool sawGuard = false;
    int drawsInside = -1;
    log.onIdle = [&] {
        sawGuard = editor->isInHostIdle();
        editor->view->markDirty(true);
        const int before = editor->view->draws;
        plugin.dispatcher(effEditIdle, 0, 0, nullptr, 0.0f);
        drawsInside = editor->view->draws - before;
    };
    editor->serviceDuringDrag();
    EXPECT_TRUE(sawGuard);
    EXPECT_FALSE(editor->isInHostIdle());
    EXPECT_EQ(drawsInside, 0);
    EXPECT_GT(editor->view->draws, drawsAfterPaint);  // the drag service's own idle drew
    editor->view->markDirty(true);
    log.onIdle = [&] { plugin.dispatcher(effEditIdle, 0, 0, nullptr, 0.0f); };
    const int before = editor->view->draws;
    editor->serviceDuringDrag();  // not due: sleeps and returns
    EXPECT_EQ(editor->view->draws, before);
}

TEST_F(EditorTest, TwoEditorsShareOneWindowClassUntilTheLastCloses) {
    char expectedName[32];
    std::snprintf(expectedName, sizeof expectedName, "Plugin%08" PRIxMAX,
                  std::uintmax_t(reinterpret_cast<std::uintptr_t>(moduleInstanceHandle())));
    EXPECT_STREQ(editorwindowclass::className(), expectedName);

    Plugin first, second;
    first.dispatcher(effEditOpen, 0, 0, &parent, 0.0f);
    second.dispatcher(effEditOpen, 0, 0, &parent, 0.0f);
    EXPECT_EQ(headless::classRegistrations(), 1);
    EXPECT_EQ(editorwindowclass::useCount(), 2);
    EXPECT_TRUE(headless::classRegistered(expectedName));
    first.dispatcher(effEditClose, 0, 0, nullptr, 0.0f);
    EXPECT_TRUE(headless::classRegistered(expectedName));
    EXPECT_EQ(headless::classUnregistrations(), 0);
    second.dispatcher(effEditClose, 0, 0, nullptr, 0.0f);
    EXPECT_FALSE(headless::classRegistered(expectedName));
    EXPECT_EQ(headless::classUnregistrations(), 1);
    EXPECT_EQ(editorwindowclass::useCount(), 0);
    first.dispatcher(effEditOpen, 0, 0, &parent, 0.0f);
    EXPECT_EQ(headless::classRegistrations(), 2);
    first.dispatcher(effEditClose, 0, 0, nullptr, 0.0f);
}

TEST_F(EditorTest, FrameForwardsGesturesToThePlugin) {
    Plugin plugin;
    plugin.dispatcher(effEditOpen, 0, 0, &parent, 0.0f);
    EditorFrame* frame = plugin.editorObject->getFrame();
    frame->beginEdit(0);
    frame->endEdit(0);
    EXPECT_EQ(log.opcodes, (std::vector<std::int32_t>{audioMasterBeginEdit, audioMasterEndEdit}));
    headless::advanceTicks(1234);
    EXPECT_EQ(frame->getTicks(), platform::tickCountMs());
    EditorFrame orphan(Rect(0, 0, 5, 5), nullptr, nullptr);
    orphan.beginEdit(0);
    EXPECT_EQ(log.opcodes.size(), 2u);
}
