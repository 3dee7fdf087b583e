// The editor-window extensions: the gui extension of both sides (the host's resizes the
// window when the editor's size changes), the timer-support extension of both sides (a
// Linux host's timer drives the editor's idle), and the host's parameters extension,
// through which the editor's changes ask to be collected. Written from
// the format's public documentation; layouts pinned at the end.
#pragma once

#include "ClapCore.h"

namespace clap {

constexpr const char kExtGui[] = "clap.gui";
constexpr const char kExtTimerSupport[] = "clap.timer-support";
constexpr const char kWindowApiX11[] = "x11";
constexpr const char kWindowApiWin32[] = "win32";

struct Window {
    const char* api;
    union {
        unsigned long x11;
        void* win32;
        void* ptr;
    };
};

struct GuiResizeHints {
    bool canResizeHorizontally;
    bool canResizeVertically;
    bool preserveAspectRatio;
    std::uint32_t aspectRatioWidth;
    std::uint32_t aspectRatioHeight;
};

struct PluginGui {
    bool (*isApiSupported)(const Plugin* plugin, const char* api, bool isFloating);
    bool (*getPreferredApi)(const Plugin* plugin, const char** api, bool* isFloating);
    bool (*create)(const Plugin* plugin, const char* api, bool isFloating);
    void (*destroy)(const Plugin* plugin);
    bool (*setScale)(const Plugin* plugin, double scale);
    bool (*getSize)(const Plugin* plugin, std::uint32_t* width, std::uint32_t* height);
    bool (*canResize)(const Plugin* plugin);
    bool (*getResizeHints)(const Plugin* plugin, GuiResizeHints* hints);
    bool (*adjustSize)(const Plugin* plugin, std::uint32_t* width, std::uint32_t* height);
    bool (*setSize)(const Plugin* plugin, std::uint32_t width, std::uint32_t height);
    bool (*setParent)(const Plugin* plugin, const Window* window);
    bool (*setTransient)(const Plugin* plugin, const Window* window);
    void (*suggestTitle)(const Plugin* plugin, const char* title);
    bool (*show)(const Plugin* plugin);
    bool (*hide)(const Plugin* plugin);
};

// The host's side of the gui extension (same id as the plug-in's, clap.gui).
struct HostGui {
    void (*resizeHintsChanged)(const Host* host);
    bool (*requestResize)(const Host* host, std::uint32_t width, std::uint32_t height);
    bool (*requestShow)(const Host* host);
    bool (*requestHide)(const Host* host);
    void (*closed)(const Host* host, bool wasDestroyed);
};

// The host's side of the parameters extension (same id as the plug-in's, clap.params).
struct HostParams {
    void (*rescan)(const Host* host, std::uint32_t flags);
    void (*clear)(const Host* host, Id paramId, std::uint32_t flags);
    void (*requestFlush)(const Host* host);
};

struct PluginTimerSupport {
    void (*onTimer)(const Plugin* plugin, Id timerId);
};

struct HostTimerSupport {
    bool (*registerTimer)(const Host* host, std::uint32_t periodMs, Id* timerId);
    bool (*unregisterTimer)(const Host* host, Id timerId);
};

static_assert(sizeof(Window) == 2 * sizeof(void*), "window layout");
static_assert(sizeof(GuiResizeHints) == 12, "resize hints layout");
static_assert(sizeof(PluginGui) == 15 * sizeof(void*), "gui layout");
static_assert(sizeof(HostGui) == 5 * sizeof(void*), "host gui layout");

}  // namespace clap
