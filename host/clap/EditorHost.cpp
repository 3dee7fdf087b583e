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
    closeEditor();
    effect_ = nullptr;
}

bool EditorHost::setScale(double scale) const { return effect_ && effect_->setEditorScale(static_cast<float>(scale)); }

bool EditorHost::size(std::uint32_t& width, std::uint32_t& height) const {
    return effect_ && effect_->editorSize(width, height);
}

bool EditorHost::acceptsSize(std::uint32_t width, std::uint32_t height) const {
    std::uint32_t currentWidth = 0, currentHeight = 0;
    if (!size(currentWidth, currentHeight)) return false;
    return (width == currentWidth && height == currentHeight) ||
           (requestedWidth_ > 0 && width == requestedWidth_ && height == requestedHeight_);
}

bool EditorHost::attach(const clap::Window& window) {
    if (!effect_ || !window.api || std::strcmp(window.api, nativeApi()) != 0) return false;
#if defined(_WIN32)
    void* parent = window.win32;
#else
    void* parent = reinterpret_cast<void*>(window.x11);
#endif
    if (!parent) return false;
    stopIdle();
    closeEditor();
    if (openEditor(parent)) startIdle();
    return open_;
}

// The editor's size requests reach this object from before it opens until it closes.
bool EditorHost::openEditor(void* parent) {
    open_ = effect_->openEditor(parent, *this);
    return open_;
}

void EditorHost::closeEditor() {
    if (open_) effect_->closeEditor();
    open_ = false;
    requestedWidth_ = requestedHeight_ = 0;
}

// [ui-thread] The editor has rebuilt itself at a new size (its scale changed); the host
// resizes its window and then calls set_size with that size.
bool EditorHost::editorResizeRequested(std::int32_t width, std::int32_t height) {
    const clap::HostGui* gui = hostGui();
    if (!open_ || !gui) return false;
    requestedWidth_ = static_cast<std::uint32_t>(width);
    requestedHeight_ = static_cast<std::uint32_t>(height);
    return gui->requestResize(host_, requestedWidth_, requestedHeight_);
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

const clap::HostGui* EditorHost::hostGui() const {
    if (!host_ || !host_->getExtension) return nullptr;
    const auto* gui = static_cast<const clap::HostGui*>(host_->getExtension(host_, clap::kExtGui));
    return gui && gui->requestResize ? gui : nullptr;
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
