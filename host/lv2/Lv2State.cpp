#include "Lv2State.h"

#include <exception>
#include <vector>

#include "EffectState.h"
#include "Lv2Plugin.h"
#include "StateFormat.h"

namespace {

LV2_State_Status save(LV2_Handle instance, LV2_State_Store_Function store, LV2_State_Handle handle, uint32_t,
                      const LV2_Feature* const* features) {
    const auto* plugin = static_cast<const Lv2Plugin*>(instance);
    if (!plugin || !store) return LV2_STATE_ERR_UNKNOWN;
    LV2_URID key = 0, chunkType = 0;
    if (!plugin->stateUrids(features, key, chunkType)) return LV2_STATE_ERR_NO_FEATURE;
    try {
        const std::vector<unsigned char> bytes = saveEffectState(plugin->effect());
        if (bytes.empty()) return LV2_STATE_ERR_UNKNOWN;
        return store(handle, key, bytes.data(), bytes.size(), chunkType,
                     LV2_STATE_IS_POD | LV2_STATE_IS_PORTABLE);
    } catch (const std::exception&) {
        return LV2_STATE_ERR_UNKNOWN;
    }
}

// A state is applied only when it is ours and decodes completely; anything else changes
// nothing.
LV2_State_Status restore(LV2_Handle instance, LV2_State_Retrieve_Function retrieve, LV2_State_Handle handle,
                         uint32_t, const LV2_Feature* const* features) {
    const auto* plugin = static_cast<const Lv2Plugin*>(instance);
    if (!plugin || !retrieve) return LV2_STATE_ERR_UNKNOWN;
    LV2_URID key = 0, chunkType = 0;
    if (!plugin->stateUrids(features, key, chunkType)) return LV2_STATE_ERR_NO_FEATURE;
    std::size_t size = 0;
    uint32_t type = 0, flags = 0;
    const void* data = retrieve(handle, key, &size, &type, &flags);
    if (!data) return LV2_STATE_ERR_NO_PROPERTY;
    if (type != chunkType) return LV2_STATE_ERR_BAD_TYPE;
    if (size == 0 || size > statefmt::kMaxBytes) return LV2_STATE_ERR_UNKNOWN;
    try {
        const auto* bytes = static_cast<const unsigned char*>(data);
        const std::vector<unsigned char> copy(bytes, bytes + size);
        return loadEffectState(plugin->effect(), plugin->params(), copy) ? LV2_STATE_SUCCESS : LV2_STATE_ERR_UNKNOWN;
    } catch (const std::exception&) {
        return LV2_STATE_ERR_UNKNOWN;
    }
}

}  // namespace

const LV2_State_Interface lv2StateInterface = {save, restore};
