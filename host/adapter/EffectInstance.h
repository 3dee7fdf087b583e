// One instance of the library's VST 2 plug-in, reached only through its record as a VST 2
// host reaches it: created by the deliverable's factory, opened, and closed (which deletes
// it) on destruction. The adapter and its text twin each own one.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "AEffect.h"
#include "EditorEvents.h"
#include "EditorWindow.h"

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
    void setEditListener(EditListener* listener) const { links_.edits.store(listener, std::memory_order_release); }
    // [ui-thread] Opens the editor in `parent`; `listener` hears its size requests from
    // before the open until closeEditor (nobody does when it does not open).
    bool openEditor(void* parent, EditorWindowListener& listener) const;
    // [ui-thread] Closes an open editor, its size requests stopped first, so nothing reaches
    // the listener once its window is gone.
    void closeEditor() const;
    // The parameter's display and label texts as one text, e.g. "-1.58 dB".
    std::string valueText(std::int32_t index) const;
    // One block through processReplacing, or through the accumulating process into
    // cleared outputs for a plug-in without it. No allocation, no lock.
    void render(float** inputs, float** outputs, std::int32_t frames) const;
    // The editor's current size as effEditGetRect gives it (device pixels, at the scale last
    // taken); false when it gives none.
    bool editorSize(std::uint32_t& width, std::uint32_t& height) const;
    // [ui-thread] Tells the editor the host's display scale (1.0, 1.5, 2.0, ...); true when
    // the plug-in took it. Plug-ins without an editor are not asked.
    bool setEditorScale(float factor) const;

    // What the host callback hands on, kept in the record's user field. Atomic because the
    // audio thread may send edits (the master panner's display update) while the UI thread
    // changes the listeners.
    struct HostLinks {
        std::atomic<EditListener*> edits{nullptr};
        std::atomic<EditorWindowListener*> window{nullptr};
    };

private:
    explicit EffectInstance(AEffect* effect) : effect_(effect) { effect_->user = &links_; }
    EffectInstance(const EffectInstance&) = delete;
    EffectInstance& operator=(const EffectInstance&) = delete;

    AEffect* effect_;
    mutable HostLinks links_;
};
