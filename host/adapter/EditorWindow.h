// The editor's own size requests (audioMasterSizeWindow, after a change of its display
// scale), which the instance's host callback hands to the format's editor host object that
// registered for them.
#pragma once

#include <cstdint>


// Receives the size requests of one plug-in's open editor.
class EditorWindowListener {
public:
    // [ui-thread] The editor has rebuilt itself at `width` × `height` device pixels and asks
    // for its window to follow; true when the host resized it.
    virtual bool editorResizeRequested(std::int32_t width, std::int32_t height) = 0;

protected:
    ~EditorWindowListener() = default;
};
