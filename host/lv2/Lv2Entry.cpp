// The library's exported symbols, `lv2_descriptor` and (for builds with an editor)
// `lv2ui_descriptor`, each describing the one plug-in of this library. Compiled into every
// LV2 deliverable; ORVA_LV2_URI and ORVA_LV2_EDITOR come from the build (cmake/OrvaLv2.cmake).
#include <cstring>

#include "Lv2Plugin.h"
#include "Lv2State.h"
#include "Lv2Ui.h"

#define ORVA_LV2_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

const LV2_Descriptor descriptor = {
    ORVA_LV2_URI,
    [](const LV2_Descriptor*, double rate, const char*, const LV2_Feature* const* features) -> LV2_Handle {
        return Lv2Plugin::create(ORVA_LV2_URI, rate, features);
    },
    [](LV2_Handle instance, uint32_t port, void* data) { static_cast<Lv2Plugin*>(instance)->connect(port, data); },
    [](LV2_Handle instance) { static_cast<Lv2Plugin*>(instance)->activate(); },
    [](LV2_Handle instance, uint32_t frames) { static_cast<Lv2Plugin*>(instance)->run(frames); },
    [](LV2_Handle instance) { static_cast<Lv2Plugin*>(instance)->deactivate(); },
    [](LV2_Handle instance) {
        auto* plugin = static_cast<Lv2Plugin*>(instance);
        plugin->deactivate();
        delete plugin;
    },
    [](const char* uri) -> const void* {
        return uri && std::strcmp(uri, LV2_STATE__interface) == 0 ? &lv2StateInterface : nullptr;
    },
};

}  // namespace

ORVA_LV2_EXPORT const LV2_Descriptor* lv2_descriptor(uint32_t index) { return index == 0 ? &descriptor : nullptr; }

ORVA_LV2_EXPORT const LV2UI_Descriptor* lv2ui_descriptor(uint32_t index) {
    return ORVA_LV2_EDITOR && index == 0 ? lv2UiDescriptor(ORVA_LV2_URI) : nullptr;
}
