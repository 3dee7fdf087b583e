/*
 * Keeps one list of control-to-parameter bindings: editors are bound under their own tag with no
 * mapping, displays under a given parameter with an optional mapping. show sends one plug-in value
 * to every matching control, while edits and updateEditors look only at editing bindings.
 */
#include "ParameterBindings.h"

#include "AudioEffectX.h"
#include "Control.h"

void ParameterBindings::addEditor(Control* control) {
    bindings.push_back({control, control->getTag(), nullptr, true});
}

void ParameterBindings::addDisplay(Control* control, std::int32_t parameter, ShownValue shown) {
    bindings.push_back({control, parameter, shown, false});
}

void ParameterBindings::show(AudioEffectX& effect, std::int32_t parameter) const {
    bool read = false;
    float stored = 0.0f;
    for (const Binding& binding : bindings) {
        if (binding.parameter != parameter) continue;
        // Reads the plug-in at most once per call, so all matching controls get the same value.
        if (!read) stored = effect.getParameter(parameter);
        read = true;
        binding.control->setValue(binding.shown ? binding.shown(stored) : stored);
    }
}

bool ParameterBindings::edits(const Control* control) const {
    for (const Binding& binding : bindings)
        if (binding.control == control) return binding.edits;
    return false;
}

void ParameterBindings::updateEditors(DrawContext* context, std::int32_t parameter) const {
    for (const Binding& binding : bindings)
        if (binding.edits && binding.parameter == parameter) binding.control->update(context);
}
