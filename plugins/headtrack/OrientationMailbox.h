// The newest orientation from one writer thread to any number of readers, without locks:
// a sequence counter around three relaxed atomics. A reader that catches the writer in the
// middle of an update does not wait; it keeps the copy it had and takes the new one on its
// next read (a block later), so the audio thread's read is bounded and wait-free.
#pragma once

#include <atomic>
#include <cstdint>

#include "Orientation.h"

namespace headtrack {

class OrientationMailbox {
public:
    // [writer] Publishes `orientation` as the newest.
    void publish(const Orientation& orientation) {
        const std::uint32_t s = sequence_.load(std::memory_order_relaxed);
        sequence_.store(s + 1, std::memory_order_relaxed);  // odd: writing
        std::atomic_thread_fence(std::memory_order_release);
        yaw_.store(orientation.yaw, std::memory_order_relaxed);
        pitch_.store(orientation.pitch, std::memory_order_relaxed);
        roll_.store(orientation.roll, std::memory_order_relaxed);
        sequence_.store(s + 2, std::memory_order_release);
    }

    // [any reader] Updates `copy` to the newest orientation when one was published since
    // `seen` (the count of updates the reader has taken) and no write is under way. True when
    // `copy` changed.
    bool read(Orientation& copy, std::uint32_t& seen) const {
        const std::uint32_t before = sequence_.load(std::memory_order_acquire);
        if ((before & 1u) != 0 || before == seen) return false;
        Orientation next;
        next.yaw = yaw_.load(std::memory_order_relaxed);
        next.pitch = pitch_.load(std::memory_order_relaxed);
        next.roll = roll_.load(std::memory_order_relaxed);
        std::atomic_thread_fence(std::memory_order_acquire);
        if (sequence_.load(std::memory_order_relaxed) != before) return false;
        copy = next;
        seen = before;
        return true;
    }

private:
    std::atomic<std::uint32_t> sequence_{0};
    std::atomic<double> yaw_{0.0};
    std::atomic<double> pitch_{0.0};
    std::atomic<double> roll_{0.0};
};

}  // namespace headtrack
