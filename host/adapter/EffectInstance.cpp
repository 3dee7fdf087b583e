#include "EffectInstance.h"

#include <cstring>
#include <new>

#include "AudioEffect.h"
#include "DisplayScaleCall.h"
#include "ModuleState.h"
#include "PluginEntry.h"

namespace {

std::intptr_t handOnEdit(const EffectInstance::HostLinks& links, std::int32_t opcode, std::int32_t index, float opt) {
    EditListener* listener = links.edits.load(std::memory_order_acquire);
    if (!listener) return 0;
    switch (opcode) {
        case audioMasterBeginEdit: listener->editEvent({EditorEvent::Type::GestureBegin, index, 0.0f}); return 1;
        case audioMasterAutomate: listener->editEvent({EditorEvent::Type::Value, index, opt}); return 0;
        case audioMasterEndEdit: listener->editEvent({EditorEvent::Type::GestureEnd, index, 0.0f}); return 1;
        default: return 0;
    }
}

// The editor asks from the UI thread (its idle or mouse handling), the thread on which the
// editor host registers and clears itself, so the listener cannot go while it is called.
// Sizes beyond what an editor rectangle holds (16-bit sides) are refused.
std::intptr_t handOnResize(const EffectInstance::HostLinks& links, std::int32_t width, std::intptr_t height) {
    constexpr std::intptr_t kLargestSide = 32767;
    EditorWindowListener* listener = links.window.load(std::memory_order_acquire);
    if (!listener || width <= 0 || height <= 0 || width > kLargestSide || height > kLargestSide) return 0;
    return listener->editorResizeRequested(width, static_cast<std::int32_t>(height)) ? 1 : 0;
}

// The VST 2 host side the wrapped plug-in sees. It answers the version query as a current
// host does, hands the editor's gestures and changes to the instance's edit listener and
// its size requests to the editor host (both kept in the record's user field). Edits can
// come from the audio thread (the master panner's display update), so it neither locks
// nor allocates.
std::intptr_t adapterHostCallback(AEffect* effect, std::int32_t opcode, std::int32_t index, std::intptr_t value,
                                  void* ptr, float opt) {
    if (opcode == audioMasterVersion) return 2400;
    const auto* links = effect ? static_cast<const EffectInstance::HostLinks*>(effect->user) : nullptr;
    if (!links) return 0;
    switch (opcode) {
        case audioMasterSizeWindow: return handOnResize(*links, index, value);
        case audioMasterCanDo: return ptr && std::strcmp(static_cast<const char*>(ptr), "sizeWindow") == 0 ? 1 : 0;
        default: return handOnEdit(*links, opcode, index, opt);
    }
}

std::string trimmed(const char* text) {
    const char* begin = text;
    while (*begin == ' ') ++begin;
    const char* end = begin + std::strlen(begin);
    while (end > begin && end[-1] == ' ') --end;
    return std::string(begin, end);
}

}  // namespace

std::unique_ptr<EffectInstance> EffectInstance::create() {
    AudioEffect* object = nullptr;
    try {
        object = createEffectInstance(adapterHostCallback);
    } catch (...) {
        return nullptr;
    }
    if (!object) return nullptr;
    AEffect* effect = object->getAeffect();
    if (moduleOutOfMemory) {
        effect->dispatcher(effect, effClose, 0, 0, nullptr, 0.0f);
        return nullptr;
    }
    std::unique_ptr<EffectInstance> instance(new (std::nothrow) EffectInstance(effect));
    if (!instance) {
        effect->dispatcher(effect, effClose, 0, 0, nullptr, 0.0f);
        return nullptr;
    }
    instance->dispatch(effOpen);
    return instance;
}

EffectInstance::~EffectInstance() { dispatch(effClose); }

std::intptr_t EffectInstance::dispatch(std::int32_t opcode, std::int32_t index, std::intptr_t value, void* ptr,
                                       float opt) const {
    return effect_->dispatcher(effect_, opcode, index, value, ptr, opt);
}

std::string EffectInstance::text(std::int32_t opcode, std::int32_t index) const {
    // Far beyond the 8 to 64 characters the texts may have, so no answer can overrun it.
    char buffer[256] = {};
    dispatch(opcode, index, 0, buffer);
    buffer[sizeof buffer - 1] = '\0';
    return trimmed(buffer);
}

std::string EffectInstance::valueText(std::int32_t index) const {
    std::string result = text(effGetParamDisplay, index);
    const std::string label = text(effGetParamLabel, index);
    if (!label.empty()) result += (result.empty() ? "" : " ") + label;
    return result;
}

void EffectInstance::render(float** inputs, float** outputs, std::int32_t frames) const {
    if (effect_->flags & effFlagsCanReplacing) {
        effect_->processReplacing(effect_, inputs, outputs, frames);
        return;
    }
    for (std::int32_t c = 0; c < effect_->numOutputs; ++c)
        std::memset(outputs[c], 0, sizeof(float) * static_cast<std::size_t>(frames));
    effect_->process(effect_, inputs, outputs, frames);
}

bool EffectInstance::editorSize(std::uint32_t& width, std::uint32_t& height) const {
    ERect* rect = nullptr;
    if (!dispatch(effEditGetRect, 0, 0, &rect) || !rect || rect->right <= rect->left || rect->bottom <= rect->top)
        return false;
    width = static_cast<std::uint32_t>(rect->right - rect->left);
    height = static_cast<std::uint32_t>(rect->bottom - rect->top);
    return true;
}

bool EffectInstance::openEditor(void* parent, EditorWindowListener& listener) const {
    links_.window.store(&listener, std::memory_order_release);
    const bool open = dispatch(effEditOpen, 0, 0, parent) != 0;
    if (!open) links_.window.store(nullptr, std::memory_order_release);
    return open;
}

void EffectInstance::closeEditor() const {
    links_.window.store(nullptr, std::memory_order_release);
    dispatch(effEditClose);
}

bool EffectInstance::setEditorScale(float factor) const {
    if (!(effect_->flags & effFlagsHasEditor) || !(factor > 0.0f)) return false;
    return dispatch(effVendorSpecific, displayscale::kCallIndex, displayscale::kCallValue, nullptr, factor) == 1;
}
