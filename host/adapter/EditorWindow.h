// The editor's side of the window a host keeps around it: what the VST 2 convention says
// about display scale (the host's factor through effVendorSpecific 'PreS'/'AeCs') and the
// editor's own size requests (audioMasterSizeWindow), which the instance's host callback
// hands to the format's editor host object that registered for them.
#pragma once

#include <cstdint>

#include "AEffect.h"

namespace editorscale {
// effVendorSpecific index and value of the scale call; opt carries the factor.
constexpr std::int32_t kScaleIndex = fourCharCode('P', 'r', 'e', 'S');
constexpr std::intptr_t kScaleValue = fourCharCode('A', 'e', 'C', 's');
}  // namespace editorscale

// Receives the size requests of one plug-in's open editor.
class EditorWindowListener {
public:
    // [ui-thread] The editor has rebuilt itself at `width` × `height` device pixels and asks
    // for its window to follow; true when the host resized it.
    virtual bool editorResizeRequested(std::int32_t width, std::int32_t height) = 0;

protected:
    ~EditorWindowListener() = default;
};
