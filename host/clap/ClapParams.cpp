// The parameters extension. Ids are the plug-in's parameter indices, so they stay the same
// across versions that only add parameters at the end. A continuous parameter's value is
// the 0..1 value the plug-in itself uses; a stepped one's is its step number (CLAP steps
// are whole numbers), 0 to the step count, as the plug-in's table describes it.
#include <algorithm>
#include <cstring>
#include <exception>
#include <string>

#include "ClapExtensionTables.h"
#include "ClapPlugin.h"
#include "ParameterEvents.h"

namespace {

bool validId(const EffectInstance* effect, clap::Id id) {
    return effect && id < static_cast<std::uint32_t>(effect->record().numParams);
}

void copyText(const std::string& text, char* out, std::size_t capacity) {
    const std::size_t length = std::min(text.size(), capacity - 1);
    std::memcpy(out, text.data(), length);
    out[length] = '\0';
}

bool getInfo(const clap::Plugin* plugin, std::uint32_t index, clap::ParamInfo* info) {
    ClapPlugin* self = ClapPlugin::of(plugin);
    const EffectInstance* effect = self->effect();
    if (!info || !validId(effect, index)) return false;
    *info = clap::ParamInfo{};
    info->id = index;
    const auto vstIndex = static_cast<std::int32_t>(index);
    if (effect->dispatch(effCanBeAutomated, vstIndex)) info->flags |= clap::kParamIsAutomatable;
    copyText(effect->text(effGetParamName, vstIndex), info->name, sizeof info->name);
    const HostParameter& param = self->params()[index];
    info->minValue = 0.0;
    info->maxValue = param.clapMax();
    info->defaultValue = param.clapValueOf(self->defaults()[index]);
    if (param.stepped()) info->flags |= clap::kParamIsStepped;
    if (param.kind == parammeta::Kind::Choices) info->flags |= clap::kParamIsEnum;
    return true;
}

bool valueToText(const clap::Plugin* plugin, clap::Id id, double value, char* out, std::uint32_t capacity) {
    ClapPlugin* self = ClapPlugin::of(plugin);
    if (!out || capacity == 0 || !validId(self->effect(), id)) return false;
    try {
        std::string text;
        float hostValue = 0.0f;
        if (!self->params()[id].hostValueOfClap(value, hostValue) ||
            !textOfHostValue(*self->effect(), static_cast<std::int32_t>(id), hostValue, text))
            return false;
        copyText(text, out, capacity);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool textToValue(const clap::Plugin* plugin, clap::Id id, const char* text, double* value) {
    ClapPlugin* self = ClapPlugin::of(plugin);
    if (!text || !value || !validId(self->effect(), id)) return false;
    try {
        double hostValue = 0.0;
        if (!hostValueOfText(*self->effect(), static_cast<std::int32_t>(id), text, hostValue)) return false;
        *value = self->params()[id].clapValueOf(hostValue);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace

const clap::PluginParams clapParams = {
    [](const clap::Plugin* plugin) {
        const EffectInstance* effect = ClapPlugin::of(plugin)->effect();
        return effect ? static_cast<std::uint32_t>(effect->record().numParams) : 0u;
    },
    getInfo,
    [](const clap::Plugin* plugin, clap::Id id, double* value) {
        const EffectInstance* effect = ClapPlugin::of(plugin)->effect();
        if (!value || !validId(effect, id)) return false;
        *value = ClapPlugin::of(plugin)->params()[id].clapValueOf(effect->parameter(static_cast<std::int32_t>(id)));
        return true;
    },
    valueToText,
    textToValue,
    // Outside processing the host hands its parameter changes over here and collects the
    // editor's gestures and changes.
    [](const clap::Plugin* plugin, const clap::InputEvents* in, const clap::OutputEvents* out) {
        ClapPlugin* self = ClapPlugin::of(plugin);
        if (!self->effect()) return;
        applyParameterEvents(self->effect()->record(), self->params(), in);
        self->sendEditorEvents(out);
    },
};
