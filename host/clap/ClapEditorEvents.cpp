// The editor's gestures and changes handed to a CLAP host as output events, in order,
// stopping where the host's list refuses one (the rest wait for the next call).
#include "ClapPlugin.h"

namespace {

bool pushToHost(const clap::OutputEvents& out, const std::vector<HostParameter>& params, const EditorEvent& event) {
    if (event.type == EditorEvent::Type::Value) {
        clap::EventParamValue value{};
        value.header = {sizeof value, 0, clap::kCoreEventSpace, clap::kEventParamValue, 0};
        value.paramId = static_cast<clap::Id>(event.index);
        value.noteId = value.portIndex = value.channel = value.key = -1;
        const auto index = static_cast<std::size_t>(event.index);
        value.value = index < params.size() ? params[index].clapValueOf(event.value) : event.value;
        return out.tryPush(&out, &value.header);
    }
    clap::EventParamGesture gesture{};
    const bool begins = event.type == EditorEvent::Type::GestureBegin;
    gesture.header = {sizeof gesture, 0, clap::kCoreEventSpace,
                      begins ? clap::kEventParamGestureBegin : clap::kEventParamGestureEnd, 0};
    gesture.paramId = static_cast<clap::Id>(event.index);
    return out.tryPush(&out, &gesture.header);
}

}  // namespace

void ClapPlugin::sendEditorEvents(const clap::OutputEvents* out) {
    if (!out || !out->tryPush) return;
    EditorEvent event{};
    while (editorEvents_.front(event) && pushToHost(*out, live_.params, event)) editorEvents_.pop();
}
