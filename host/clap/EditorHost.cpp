#include "EditorHost.h"

#include <cstring>

const char* EditorHost::nativeApi() {
#if defined(_WIN32)
    return clap::kWindowApiWin32;
#else
    return clap::kWindowApiX11;
#endif
}

// Only embedded windows of the platform's own window system: the editors draw into a
// child of the host's window and have no top-level window of their own.
bool EditorHost::create(const EffectInstance& effect, const char* api, bool isFloating) {
    if (effect_ || isFloating || !api || std::strcmp(api, nativeApi()) != 0 || !hasEditor(effect)) return false;
    effect_ = &effect;
    return true;
}

void EditorHost::destroy() {
    if (!effect_) return;
    stopIdle();
    if (open_) effect_->dispatch(effEditClose);
    open_ = false;
    effect_ = nullptr;
}

bool EditorHost::size(std::uint32_t& width, std::uint32_t& height) const {
    return effect_ && effect_->editorSize(width, height);
}

bool EditorHost::attach(const clap::Window& window) {
    if (!effect_ || !window.api || std::strcmp(window.api, nativeApi()) != 0) return false;
#if defined(_WIN32)
    void* parent = window.win32;
#else
    void* parent = reinterpret_cast<void*>(window.x11);
#endif
    if (!parent) return false;
    if (open_) {
        stopIdle();
        effect_->dispatch(effEditClose);
    }
    open_ = effect_->dispatch(effEditOpen, 0, 0, parent) != 0;
    if (open_) startIdle();
    return open_;
}

// VST 2 editors cannot be hidden; the host hides its own window, and the editor stops
// idling (and so painting) until it is shown again.
bool EditorHost::show() {
    if (!open_) return false;
    startIdle();
    return true;
}

bool EditorHost::hide() {
    if (!open_) return false;
    stopIdle();
    return true;
}

void EditorHost::onTimer(clap::Id timerId) const {
    if (timerId == timerId_) idle();
}

void EditorHost::idle() const {
    if (open_ && timerRunning_) effect_->dispatch(effEditIdle);
}

const clap::HostTimerSupport* EditorHost::hostTimers() const {
    if (!host_ || !host_->getExtension) return nullptr;
    const auto* timers = static_cast<const clap::HostTimerSupport*>(host_->getExtension(host_, clap::kExtTimerSupport));
    return timers && timers->registerTimer && timers->unregisterTimer ? timers : nullptr;
}

void EditorHost::startIdle() {
    const clap::HostTimerSupport* timers = hostTimers();
    if (timerRunning_) return;
    if (timers) {
        timerRunning_ = timers->registerTimer(host_, kIdlePeriodMs, &timerId_);
        return;
    }
    timerRunning_ = nativeTimer_.start(
        kIdlePeriodMs, [](const void* self) { static_cast<const EditorHost*>(self)->idle(); }, this);
}

void EditorHost::stopIdle() {
    if (!timerRunning_) return;
    nativeTimer_.stop();
    if (const clap::HostTimerSupport* timers = hostTimers()) timers->unregisterTimer(host_, timerId_);
    timerRunning_ = false;
    timerId_ = clap::kInvalidId;
}
