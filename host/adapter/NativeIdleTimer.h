// A periodic timer of the platform's own for the editor's idle calls when the host offers
// no timer-support extension. Windows has one that runs on the UI thread (SetTimer); on
// Linux the host's timer is the only way into its event loop, so start() answers false.
#pragma once

#include <cstdint>

class NativeIdleTimer {
public:
    using Callback = void (*)(const void* context);

    NativeIdleTimer() = default;
    ~NativeIdleTimer() { stop(); }

    // [ui-thread] Calls `callback(context)` every `periodMs` from the UI thread's message loop.
    bool start(std::uint32_t periodMs, Callback callback, const void* context);
    void stop();

private:
    NativeIdleTimer(const NativeIdleTimer&) = delete;
    NativeIdleTimer& operator=(const NativeIdleTimer&) = delete;

    std::uintptr_t id_ = 0;
};
