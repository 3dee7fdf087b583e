#include "NativeIdleTimer.h"

#if defined(_WIN32)
#include <windows.h>

#include <algorithm>
#include <vector>

namespace {

struct RunningTimer {
    UINT_PTR id;
    NativeIdleTimer::Callback callback;
    const void* context;
};

// The timers of this library's open editors; touched on the UI thread only.
std::vector<RunningTimer>& runningTimers() {
    static std::vector<RunningTimer> timers;
    return timers;
}

void CALLBACK onTimer(HWND, UINT, UINT_PTR id, DWORD) {
    for (const RunningTimer& timer : runningTimers())
        if (timer.id == id) return timer.callback(timer.context);
}

}  // namespace

bool NativeIdleTimer::start(std::uint32_t periodMs, Callback callback, const void* context) {
    if (id_) return true;
    const UINT_PTR id = SetTimer(nullptr, 0, periodMs, onTimer);
    if (!id) return false;
    try {
        runningTimers().push_back({id, callback, context});
    } catch (...) {
        KillTimer(nullptr, id);
        return false;
    }
    id_ = id;
    return true;
}

void NativeIdleTimer::stop() {
    if (!id_) return;
    KillTimer(nullptr, static_cast<UINT_PTR>(id_));
    auto& timers = runningTimers();
    timers.erase(std::remove_if(timers.begin(), timers.end(), [&](const RunningTimer& t) { return t.id == id_; }),
                 timers.end());
    id_ = 0;
}

#else

bool NativeIdleTimer::start(std::uint32_t, Callback, const void*) { return false; }
void NativeIdleTimer::stop() {}

#endif
