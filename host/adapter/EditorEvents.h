// Parameter gestures and changes made in the editor, on their way to the host: the UI
// thread (the editor, through the VST 2 host callback) pushes them, and whoever hands the
// host its events next pops them (CLAP: process or flush; VST 3: the editor's idle timer).
// One producer and one consumer, so the queue needs no lock and never allocates.
#pragma once

#include <atomic>
#include <cstdint>

struct EditorEvent {
    enum class Type : std::uint8_t { GestureBegin, Value, GestureEnd };
    Type type;
    std::int32_t index;
    float value;
};

// Receives the editor's events of one plug-in instance.
class EditListener {
public:
    virtual void editEvent(const EditorEvent& event) = 0;

protected:
    ~EditListener() = default;
};

class EditorEventQueue {
public:
    // [ui-thread] False when the queue is full (the host has not collected for a long time).
    bool push(const EditorEvent& event);
    // [consumer] The oldest waiting event, left in the queue until pop(); false when empty.
    bool front(EditorEvent& event) const;
    // [consumer] Removes the event front() returned, once the host has taken it.
    void pop();

private:
    static constexpr std::uint32_t kCapacity = 512;
    EditorEvent slots_[kCapacity] = {};
    std::atomic<std::uint32_t> written_{0};
    std::atomic<std::uint32_t> read_{0};
};
