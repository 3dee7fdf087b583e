#include "EditorEvents.h"

namespace {

bool pushToHost(const clap::OutputEvents& out, const EditorEvent& event) {
    if (event.type == EditorEvent::Type::Value) {
        clap::EventParamValue value{};
        value.header = {sizeof value, 0, clap::kCoreEventSpace, clap::kEventParamValue, 0};
        value.paramId = static_cast<clap::Id>(event.index);
        value.noteId = value.portIndex = value.channel = value.key = -1;
        value.value = event.value;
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

bool EditorEventQueue::push(const EditorEvent& event) {
    const std::uint32_t written = written_.load(std::memory_order_relaxed);
    if (written - read_.load(std::memory_order_acquire) >= kCapacity) return false;
    slots_[written % kCapacity] = event;
    written_.store(written + 1, std::memory_order_release);
    return true;
}

void EditorEventQueue::sendTo(const clap::OutputEvents& out) {
    std::uint32_t read = read_.load(std::memory_order_relaxed);
    const std::uint32_t written = written_.load(std::memory_order_acquire);
    while (read != written && out.tryPush && pushToHost(out, slots_[read % kCapacity])) {
        ++read;
        read_.store(read, std::memory_order_release);
    }
}
