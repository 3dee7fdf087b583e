// Parameter changes a plug-in makes itself while it renders (the rig decoder switching its
// loudspeaker test off at the end), on their way to the host with the same process call:
// the VST 2 host callback runs on the audio thread then, where nothing may lock or
// allocate, so each parameter has an atomic "changed" flag and its last value, and the
// adapter drains them after the block into the host's output parameter list. Edits from
// any other thread (the editor) are not taken and go the editor's way.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <thread>

#include "EditorEvents.h"

class AudioThreadEdits {
public:
    // [setup] One flag per parameter; false when out of memory.
    bool reset(std::int32_t parameters);

    // [audio thread] Marks the calling thread as the one rendering, until renderEnd.
    void renderBegin() { renderer_.store(std::this_thread::get_id(), std::memory_order_relaxed); }
    void renderEnd() { renderer_.store(std::thread::id(), std::memory_order_relaxed); }

    // [any thread] Takes the event when it comes from the rendering thread: a value is kept
    // for the next drain, a gesture is dropped (a change made while rendering has none).
    // False for events from other threads, which the caller hands on its own way.
    bool take(const EditorEvent& event);

    // [audio thread] Calls send(index, value) for every parameter changed since the last
    // drain; a parameter whose send answers false stays marked for the next one.
    template <typename Send>
    void drain(Send&& send) {
        if (!pending_.exchange(false, std::memory_order_acquire)) return;
        for (std::int32_t i = 0; i < count_; ++i) {
            if (!slots_[i].changed.exchange(false, std::memory_order_acquire)) continue;
            if (!send(i, slots_[i].value.load(std::memory_order_relaxed))) {
                slots_[i].changed.store(true, std::memory_order_relaxed);
                pending_.store(true, std::memory_order_release);
            }
        }
    }

private:
    struct Slot {
        std::atomic<bool> changed{false};
        std::atomic<float> value{0.0f};
    };
    std::unique_ptr<Slot[]> slots_;
    std::int32_t count_ = 0;
    std::atomic<bool> pending_{false};
    std::atomic<std::thread::id> renderer_{};
};
