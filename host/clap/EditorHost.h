// The plug-in's editor embedded in a host window through the gui extension: the VST 2
// editor opened into the host's parent window (X11 on Linux, Win32 on Windows), its fixed
// size, and its idle calls driven by the host's timer-support extension (on Windows, by a
// timer of the adapter's own when the host offers none).
#pragma once

#include <cstdint>

#include "ClapGuiTypes.h"
#include "EffectInstance.h"
#include "NativeIdleTimer.h"

class EditorHost {
public:
    explicit EditorHost(const clap::Host* host) : host_(host) {}
    ~EditorHost() { destroy(); }

    static const char* nativeApi();
    bool hasEditor(const EffectInstance& effect) const { return (effect.record().flags & effFlagsHasEditor) != 0; }

    bool create(const EffectInstance& effect, const char* api, bool isFloating);
    void destroy();
    bool size(std::uint32_t& width, std::uint32_t& height) const;
    bool attach(const clap::Window& window);
    bool show();
    bool hide();
    void onTimer(clap::Id timerId) const;
    void idle() const;

private:
    void startIdle();
    void stopIdle();
    const clap::HostTimerSupport* hostTimers() const;

    static constexpr std::uint32_t kIdlePeriodMs = 20;
    const clap::Host* host_;
    const EffectInstance* effect_ = nullptr;  // set while created
    bool open_ = false;
    bool timerRunning_ = false;
    clap::Id timerId_ = clap::kInvalidId;
    NativeIdleTimer nativeTimer_;
};
