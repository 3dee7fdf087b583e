// One instance of the library's VST 2 plug-in, reached only through its record as a VST 2
// host reaches it: created by the deliverable's factory, opened, and closed (which deletes
// it) on destruction. The adapter and its text twin each own one.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "AEffect.h"
#include "EditorEvents.h"

class EffectInstance {
public:
    // Null when the plug-in cannot be created (out of memory, or the library refuses).
    static std::unique_ptr<EffectInstance> create();
    ~EffectInstance();

    AEffect& record() const { return *effect_; }
    std::intptr_t dispatch(std::int32_t opcode, std::int32_t index = 0, std::intptr_t value = 0, void* ptr = nullptr,
                           float opt = 0.0f) const;
    float parameter(std::int32_t index) const { return effect_->getParameter(effect_, index); }
    void setParameter(std::int32_t index, float value) const { effect_->setParameter(effect_, index, value); }
    // A text opcode's answer with blanks trimmed from both ends.
    std::string text(std::int32_t opcode, std::int32_t index = 0) const;
    // Where the plug-in's edits (begin, automate, end) go; null stops them.
    void setEditListener(EditListener* listener) const { effect_->user = listener; }
    // The parameter's display and label texts as one text, e.g. "-1.58 dB".
    std::string valueText(std::int32_t index) const;
    // One block through processReplacing, or through the accumulating process into
    // cleared outputs for a plug-in without it. No allocation, no lock.
    void render(float** inputs, float** outputs, std::int32_t frames) const;
    // The editor's one fixed size as effEditGetRect gives it; false when it gives none.
    bool editorSize(std::uint32_t& width, std::uint32_t& height) const;

private:
    explicit EffectInstance(AEffect* effect) : effect_(effect) {}
    EffectInstance(const EffectInstance&) = delete;
    EffectInstance& operator=(const EffectInstance&) = delete;

    AEffect* effect_;
};
