// Hands decoder matrices from the thread that designs them to the audio thread without
// locks, waits or allocation: three slots, one the writer fills, one the reader uses, one
// in between, exchanged atomically. The reader sees the newest published matrix; matrices
// published in between are skipped. One writer thread and one reader thread.
#pragma once

#include <atomic>

namespace layout {

template <typename T>
class MatrixExchange {
public:
    // [writer] The slot to fill, then publish().
    T& back() { return slots_[back_]; }
    void publish() { back_ = middle_.exchange(back_ | kFresh, std::memory_order_acq_rel) & kIndex; }

    // [reader] Takes the newest published slot if there is one; true when it did.
    bool fetch() {
        if (!(middle_.load(std::memory_order_acquire) & kFresh)) return false;
        front_ = middle_.exchange(front_, std::memory_order_acq_rel) & kIndex;
        return true;
    }
    // [reader] The slot last fetched (default-constructed until then).
    const T& front() const { return slots_[front_]; }

private:
    static constexpr int kIndex = 3;
    static constexpr int kFresh = 4;
    T slots_[3] = {};
    int front_ = 0;
    int back_ = 1;
    std::atomic<int> middle_{2};
};

}  // namespace layout
