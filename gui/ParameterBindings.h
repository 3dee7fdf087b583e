// Which controls of an open editor stand for which plug-in parameters: controls that edit
// one (their tag is the parameter) and controls that only show one, optionally through a
// mapping of the value (a picture strip's frame, say).
//
// Threads: add and clear run on the user-interface thread while no other thread uses the
// list (GuiEditor's gate is shut); show runs on any thread while the list stands still.
#pragma once

#include <cstdint>
#include <vector>

class AudioEffectX;
class Control;
class DrawContext;

class ParameterBindings {
public:
    // The value a display shows for the parameter's value.
    using ShownValue = float (*)(float parameterValue);

    // [ui-thread]
    void addEditor(Control* control);
    void addDisplay(Control* control, std::int32_t parameter, ShownValue shown);
    void clear() { bindings.clear(); }

    // [thread-safe] Sets every control of `parameter` from the plug-in's value; reads the
    // value only when the parameter has controls.
    void show(AudioEffectX& effect, std::int32_t parameter) const;
    // [ui-thread] True for a control added with addEditor.
    bool edits(const Control* control) const;
    // [ui-thread] Draws every editing control of `parameter` that needs it.
    void updateEditors(DrawContext* context, std::int32_t parameter) const;

private:
    struct Binding {
        Control* control;
        std::int32_t parameter;
        ShownValue shown;  // null: the value itself
        bool edits;
    };
    std::vector<Binding> bindings;
};
