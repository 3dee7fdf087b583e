#include "AudioThreadEdits.h"

#include <new>

bool AudioThreadEdits::reset(std::int32_t parameters) {
    count_ = 0;
    slots_.reset(parameters > 0 ? new (std::nothrow) Slot[std::size_t(parameters)] : nullptr);
    if (parameters > 0 && !slots_) return false;
    count_ = parameters > 0 ? parameters : 0;
    pending_.store(false, std::memory_order_relaxed);
    return true;
}

bool AudioThreadEdits::take(const EditorEvent& event) {
    const std::thread::id self = std::this_thread::get_id();
    if (self != renderer_.load(std::memory_order_relaxed)) return false;
    if (event.type != EditorEvent::Type::Value) return true;
    if (event.index < 0 || event.index >= count_) return true;
    Slot& slot = slots_[event.index];
    slot.value.store(event.value, std::memory_order_relaxed);
    slot.changed.store(true, std::memory_order_release);
    pending_.store(true, std::memory_order_release);
    return true;
}
