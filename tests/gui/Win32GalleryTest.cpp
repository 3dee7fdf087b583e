// The built gallery library in a real Win32 window: opened through effEditGetRect and
// effEditOpen in a parent window of the test, captured from the child window's device
// context and compared with the headless rendering, clicked through SendInput, closed and
// reopened without leaks, and shared by two instances through one window class.
#include <gtest/gtest.h>

#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "GalleryHostChecks.h"
#include "GalleryPlugin.h"
#include "GalleryReference.h"
#include "PngWriter.h"
#include "TestHost.h"
#include "Win32Session.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

namespace {

using win32test::pumpMessages;

HWND createParentWindow() { return static_cast<HWND>(win32test::createParentWindow(320, 420, "Gallery")); }

std::string expectedClassName() {
    char name[32];
    HMODULE module = GetModuleHandleA("orva_gallery.dll");
    std::snprintf(name, sizeof name, "Plugin%08" PRIxMAX, std::uintmax_t(reinterpret_cast<std::uintptr_t>(module)));
    return name;
}

void sendKey(WORD key) { win32test::sendKey(key); }

class Win32Gallery : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(host.loaded()) << host.error();
        ASSERT_NE(host.instantiate(), nullptr);
        parent = createParentWindow();
        ASSERT_NE(parent, nullptr);
        pumpMessages();
    }
    void TearDown() override {
        host.close();
        DestroyWindow(parent);
        pumpMessages();
    }

    HWND child() { return GetWindow(parent, GW_CHILD); }
    void openEditor(testhost::TestHost& h) {
        ASSERT_EQ(h.dispatch(effEditOpen, 0, 0, parent), 1);
        ASSERT_TRUE(idleUntil([&] { return child() && matchesReference(); })) << lastComparison.describe();
    }
    RasterImage capture() { return win32test::capture(child(), kGalleryWidthPx, kGalleryHeightPx); }
    bool matchesReference() {
        lastCapture = capture();
        lastComparison =
            compareWithReference(lastCapture, renderGalleryReference(galleryValues(host)), galleryTextAreas());
        return lastComparison.sameSize && lastComparison.exactMismatches == 0 &&
               lastComparison.textMeanDifference <= kTextTolerance;
    }
    bool idleUntil(const std::function<bool()>& done, int passes = 300) {
        return win32test::idleUntil(host, done, passes);
    }
    void clickAt(int h, int v) { win32test::clickAt(child(), Point(h, v)); }
    void dragAt(Point from, const std::vector<Point>& path) { win32test::dragAt(child(), from, path); }

    testhost::TestHost host{testhost::pluginPath("test-only/orva_gallery")};
    HWND parent = nullptr;
    RasterImage lastCapture;
    ImageComparison lastComparison;
};

}  // namespace

TEST_F(Win32Gallery, OpensInTheHostWindowAndMatchesTheHeadlessRendering) {
    expectGalleryEditorSize(host);
    openEditor(host);
    writePng(capturePath("gallery_win32"), lastCapture);
    EXPECT_EQ(lastComparison.exactMismatches, 0) << lastComparison.describe();
    char className[64] = "";
    GetClassNameA(child(), className, sizeof className);
    EXPECT_EQ(className, expectedClassName());
    char title[16] = "";
    GetWindowTextA(child(), title, sizeof title);
    EXPECT_STREQ(title, "Window");
}

TEST_F(Win32Gallery, ClicksThroughSendInputAreRouted) {
    openEditor(host);
    // Modifier keys are left out here: Wine under an X server without a window manager
    // does not pass injected key state on reliably (the headless and X11 tests cover them).
    expectEveryClickStored(host, [&](const GalleryClick& c) { clickAt(c.h, c.v); });
    EXPECT_FLOAT_EQ(host.getParameter(kCornerClicks), 0.1f);
    ASSERT_TRUE(idleUntil([&] { return matchesReference(); })) << lastComparison.describe();
    writePng(capturePath("gallery_win32_clicked"), lastCapture);
}

TEST_F(Win32Gallery, CloseAndReopenLeaksNoWindowsOrGdiObjects) {
    openEditor(host);
    host.dispatch(effEditClose);
    pumpMessages();
    const unsigned long gdiBefore = win32test::gdiObjectCount();
    for (int round = 0; round < 10; ++round) {
        ASSERT_EQ(host.dispatch(effEditOpen, 0, 0, parent), 1);
        idleUntil([] { return false; }, 10);
        host.dispatch(effEditClose);
        pumpMessages();
        EXPECT_EQ(child(), nullptr);
    }
    EXPECT_LE(win32test::gdiObjectCount(), gdiBefore);
    host.setParameter(kStripFrame, 0.75f);
    host.setParameter(kToggle, 1.0f);
    openEditor(host);
    writePng(capturePath("gallery_win32_reopened"), lastCapture);
}

TEST_F(Win32Gallery, TwoInstancesShareOneWindowClass) {
    testhost::TestHost second{testhost::pluginPath("test-only/orva_gallery")};
    ASSERT_NE(second.instantiate(), nullptr);
    const std::string name = expectedClassName();
    HINSTANCE module = GetModuleHandleA("orva_gallery.dll");
    WNDCLASSEXA info{};
    info.cbSize = sizeof info;
    EXPECT_FALSE(GetClassInfoExA(module, name.c_str(), &info));

    HWND secondParent = createParentWindow();
    ASSERT_EQ(host.dispatch(effEditOpen, 0, 0, parent), 1);
    ASSERT_EQ(second.dispatch(effEditOpen, 0, 0, secondParent), 1);
    char a[64] = "", b[64] = "";
    GetClassNameA(child(), a, sizeof a);
    GetClassNameA(GetWindow(secondParent, GW_CHILD), b, sizeof b);
    EXPECT_EQ(std::string(a), name);
    EXPECT_EQ(std::string(b), name);
    ASSERT_TRUE(GetClassInfoExA(module, name.c_str(), &info));
    EXPECT_EQ(info.style & CS_GLOBALCLASS, UINT(CS_GLOBALCLASS));

    host.dispatch(effEditClose);
    EXPECT_TRUE(GetClassInfoExA(module, name.c_str(), &info));
    second.dispatch(effEditClose);
    EXPECT_FALSE(GetClassInfoExA(module, name.c_str(), &info));
    second.close();
    DestroyWindow(secondParent);
}

// The host may destroy its window (and with it the editor's) before effEditClose, with
// or without idling in between.
TEST_F(Win32Gallery, HostDestroyingItsWindowFirstIsSurvived) {
    for (int idlesBetween : {0, 5}) {
        openEditor(host);
        DestroyWindow(parent);
        pumpMessages();
        for (int i = 0; i < idlesBetween; ++i) host.dispatch(effEditIdle);
        host.dispatch(effEditClose);
        parent = createParentWindow();
    }
    openEditor(host);
}

// One knob drag, one fader drag, one menu choice and one text edit through SendInput.
TEST_F(Win32Gallery, ControlsAreDrivenThroughSendInput) {
    openEditor(host);
    expectEveryDragStored(host, [&](const GalleryDrag& drag) { dragAt(drag.from, drag.path); });
    ASSERT_TRUE(idleUntil([&] { return matchesReference(); })) << lastComparison.describe();
    writePng(capturePath("gallery_win32_dragged"), lastCapture);

    // The menu opens below the control; keys pick its third item ("Quad", after the
    // separator) while TrackPopupMenu runs inside the button-down message.
    host.clearCalls();
    std::thread chooser([] {
        Sleep(400);
        for (WORD key : {WORD(VK_DOWN), WORD(VK_DOWN), WORD(VK_RETURN)}) {
            sendKey(key);
            Sleep(50);
        }
    });
    clickAt(100, 268);
    chooser.join();
    ASSERT_TRUE(idleUntil([&] { return host.getParameter(kMenuChoice) == 2.0f; }));
    ASSERT_TRUE(idleUntil([&] { return matchesReference(); })) << lastComparison.describe();
    writePng(capturePath("gallery_win32_menu"), lastCapture);

    // The text field: an EDIT child over it with its text selected; typing replaces it.
    host.clearCalls();
    clickAt(150, 239);
    HWND edit = FindWindowExA(child(), nullptr, "EDIT", nullptr);
    ASSERT_NE(edit, nullptr);
    char text[64] = "";
    GetWindowTextA(edit, text, sizeof text);
    EXPECT_STREQ(text, "Edit me");
    const LRESULT selection = SendMessageA(edit, EM_GETSEL, 0, 0);
    EXPECT_EQ(LOWORD(selection), 0);
    EXPECT_EQ(HIWORD(selection), 7);
    for (WORD key : {WORD('H'), WORD('I'), WORD(VK_RETURN)}) sendKey(key);
    ASSERT_TRUE(idleUntil([&] { return host.getParameter(kTextEdits) == 1.0f; }));
    EXPECT_EQ(FindWindowExA(child(), nullptr, "EDIT", nullptr), nullptr);
    // Confirming the text unchanged sends nothing.
    clickAt(150, 239);
    sendKey(VK_RETURN);
    idleUntil([] { return false; }, 30);
    EXPECT_EQ(host.getParameter(kTextEdits), 1.0f);
    writePng(capturePath("gallery_win32_edited"), capture());
}
