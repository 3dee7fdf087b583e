// The X11 UI of an LV2 build with an editor: an instance of the plug-in of its own whose
// VST 2 editor opens inside the host's window (ui:parent). The editor's changes go to the
// host through the write function as control port values, with ui:touch around gestures
// when the host offers it; the host's port events set the UI instance's parameters, which
// the editor shows. The host idles it through ui:idleInterface; ui:resize follows the
// editor's size, which ui:scaleFactor (when given) chooses.
#pragma once

#include "lv2/ui/ui.h"

// The descriptor for `uri`, or null when the library has no editor.
const LV2UI_Descriptor* lv2UiDescriptor(const char* uri);
