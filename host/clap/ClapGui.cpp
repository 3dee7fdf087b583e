// The gui and timer-support extensions, offered only by plug-ins with an editor.
#include <string>

#include "ClapExtensionTables.h"
#include "ClapPlugin.h"

namespace {

EditorHost& editorOf(const clap::Plugin* plugin) { return ClapPlugin::of(plugin)->editor(); }

bool create(const clap::Plugin* plugin, const char* api, bool isFloating) {
    const EffectInstance* effect = ClapPlugin::of(plugin)->effectOffAudioThread();
    return effect && editorOf(plugin).create(*effect, api, isFloating);
}

bool getSize(const clap::Plugin* plugin, std::uint32_t* width, std::uint32_t* height) {
    return width && height && editorOf(plugin).size(*width, *height);
}

// At each scale the editors have one size: any size the host tries becomes that one.
bool adjustSize(const clap::Plugin* plugin, std::uint32_t* width, std::uint32_t* height) {
    std::uint32_t currentWidth = 0, currentHeight = 0;
    if (!width || !height || !editorOf(plugin).size(currentWidth, currentHeight)) return false;
    *width = currentWidth;
    *height = currentHeight;
    return true;
}

bool setSize(const clap::Plugin* plugin, std::uint32_t width, std::uint32_t height) {
    return editorOf(plugin).acceptsSize(width, height);
}

}  // namespace

const clap::PluginGui clapGui = {
    [](const clap::Plugin*, const char* api, bool isFloating) {
        return !isFloating && api && std::string(api) == EditorHost::nativeApi();
    },
    [](const clap::Plugin*, const char** api, bool* isFloating) {
        if (!api || !isFloating) return false;
        *api = EditorHost::nativeApi();
        *isFloating = false;
        return true;
    },
    create,
    [](const clap::Plugin* plugin) { editorOf(plugin).destroy(); },
    // Windows hosts speak physical pixels and tell the scale; an X11 host may still call it.
    [](const clap::Plugin* plugin, double scale) { return editorOf(plugin).setScale(scale); },
    getSize,
    [](const clap::Plugin*) { return false; },
    [](const clap::Plugin*, clap::GuiResizeHints*) { return false; },
    adjustSize,
    setSize,
    [](const clap::Plugin* plugin, const clap::Window* window) { return window && editorOf(plugin).attach(*window); },
    [](const clap::Plugin*, const clap::Window*) { return false; },  // embedded only
    [](const clap::Plugin*, const char*) {},
    [](const clap::Plugin* plugin) { return editorOf(plugin).show(); },
    [](const clap::Plugin* plugin) { return editorOf(plugin).hide(); },
};

const clap::PluginTimerSupport clapTimerSupport = {
    [](const clap::Plugin* plugin, clap::Id timerId) { editorOf(plugin).onTimer(timerId); },
};
