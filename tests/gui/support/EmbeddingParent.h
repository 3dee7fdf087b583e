// The host side of the editor tests of the plug-in formats: a parent window to embed an
// editor in (Win32 under Wine, X11 under Xvfb).
#pragma once

#include <chrono>
#include <cstdint>
#include <thread>

#if defined(_WIN32)
#include "Win32Session.h"
#else
#include "X11Session.h"
#endif

// The window a host embeds an editor in on this platform (Win32 or X11): its handle as a
// number, clicks on the editor inside it, its pixels (Win32), and whether the
// editor's window is in it.
class EmbeddingParent {
public:
    EmbeddingParent(int width, int height) {
#if defined(_WIN32)
        handle_ = win32test::createParentWindow(width, height);
#else
        x11_.createParent(width, height);
#endif
    }
    ~EmbeddingParent() {
#if defined(_WIN32)
        win32test::destroyWindow(handle_);
#endif
    }
    bool available() const {
#if defined(_WIN32)
        return handle_ != nullptr;
#else
        return x11_.available();
#endif
    }
    // The HWND or the X11 window ID.
    std::uintptr_t handle() const {
#if defined(_WIN32)
        return reinterpret_cast<std::uintptr_t>(handle_);
#else
        return static_cast<std::uintptr_t>(x11_.parentWindow());
#endif
    }
    // A press and release at a point of the editor (on X11 queued before the editor next
    // idles; on Win32 delivered through the host's message loop).
    void click(Point framePoint) {
#if defined(_WIN32)
        win32test::clickAt(win32test::childWindow(handle_), framePoint);
#else
        x11_.pressAndRelease(framePoint, 150);
#endif
    }
#if defined(_WIN32)
    // Runs the host's message loop for `ms` milliseconds (the editor's own timers fire).
    void runMessageLoop(int ms) {
        for (int elapsed = 0; elapsed < ms; elapsed += 10) {
            win32test::pumpMessages();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    // The editor's pixels after `ms` milliseconds of the host's message loop.
    RasterImage editorAfter(int ms, int width, int height) {
        runMessageLoop(ms);
        return win32test::capture(win32test::childWindow(handle_), width, height);
    }
#endif
    bool hasChild() {
#if defined(_WIN32)
        win32test::pumpMessages();
        return win32test::childWindow(handle_) != nullptr;
#else
        x11_.sync();
        return x11_.childCount() == 1;
#endif
    }

private:
#if defined(_WIN32)
    void* handle_ = nullptr;
#else
    X11Session x11_;
#endif
};

