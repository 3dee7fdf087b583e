#include "EditorEvents.h"

bool EditorEventQueue::push(const EditorEvent& event) {
    const std::uint32_t written = written_.load(std::memory_order_relaxed);
    if (written - read_.load(std::memory_order_acquire) >= kCapacity) return false;
    slots_[written % kCapacity] = event;
    written_.store(written + 1, std::memory_order_release);
    return true;
}

bool EditorEventQueue::front(EditorEvent& event) const {
    const std::uint32_t read = read_.load(std::memory_order_relaxed);
    if (read == written_.load(std::memory_order_acquire)) return false;
    event = slots_[read % kCapacity];
    return true;
}

void EditorEventQueue::pop() { read_.store(read_.load(std::memory_order_relaxed) + 1, std::memory_order_release); }
