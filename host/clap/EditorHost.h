// The plug-in's editor embedded in a host window through the gui extension: the VST 2
// editor opened into the host's parent window (X11 on Linux, Win32 on Windows), its size at
// its current scale, and its idle calls driven by the host's timer-support extension (on
// Windows, by a timer of the adapter's own when the host offers none). The host's scale
// goes to the editor as the VST 2 scale call; when the open editor asks for a new window
// size, the host's gui extension is asked to resize. The user cannot drag it to other sizes.
#pragma once

#include <cstdint>

#include "ClapGuiTypes.h"
#include "EditorWindow.h"
#include "EffectInstance.h"
#include "NativeIdleTimer.h"

class EditorHost final : private EditorWindowListener {
public:
    explicit EditorHost(const clap::Host* host) : host_(host) {}
    ~EditorHost() { destroy(); }

    static const char* nativeApi();
    bool hasEditor(const EffectInstance& effect) const { return (effect.record().flags & effFlagsHasEditor) != 0; }

    bool create(const EffectInstance& effect, const char* api, bool isFloating);
    void destroy();
    // True when the editor took the scale; false lets the host scale its window itself.
    bool setScale(double scale) const;
    bool size(std::uint32_t& width, std::uint32_t& height) const;
    // Whether the window may take this size: the editor's current one, or the one it asked for.
    bool acceptsSize(std::uint32_t width, std::uint32_t height) const;
    bool attach(const clap::Window& window);
    bool show();
    bool hide();
    void onTimer(clap::Id timerId) const;
    void idle() const;

private:
    bool openEditor(void* parent);
    void closeEditor();
    bool editorResizeRequested(std::int32_t width, std::int32_t height) override;
    void startIdle();
    void stopIdle();
    const clap::HostTimerSupport* hostTimers() const;
    const clap::HostGui* hostGui() const;

    static constexpr std::uint32_t kIdlePeriodMs = 20;
    const clap::Host* host_;
    const EffectInstance* effect_ = nullptr;  // set while created
    bool open_ = false;
    std::uint32_t requestedWidth_ = 0;  // the size the open editor last asked for; 0 when none
    std::uint32_t requestedHeight_ = 0;
    bool timerRunning_ = false;
    clap::Id timerId_ = clap::kInvalidId;
    NativeIdleTimer nativeTimer_;
};
