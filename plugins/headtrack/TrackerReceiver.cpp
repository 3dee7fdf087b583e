/*
 * Runs one receiving thread per bound UDP port and passes decoded orientations to the
 * TrackerListener objects registered on that port. A process-wide Registry owns the PortReceiver
 * objects. Its mutex guards each receiver's listener list and each listener's receiver pointer,
 * port and failure state, and the thread takes that same mutex to publish, so a listener removed
 * under it gets nothing afterwards. The latest orientation and the last applied address sit behind
 * each receiver's resultLock, and its packet counters are atomics, both for status(). listen
 * creates a receiver only when none exists for the port, and stop destroys it when its last
 * listener leaves.
 */
#include "TrackerReceiver.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

#include "UdpSocket.h"

namespace headtrack {

namespace {
// The suite's plug-ins that follow a tracker answer to "/orva/<name>/...".
const char* const kOwnNames[] = {"rotator", "binaural"};
// Bounds each wait for a datagram, so the rate window and the stop flag are checked about four
// times a second even without traffic.
constexpr int kPollMs = 250;
}  // namespace

class PortReceiver {
public:
    PortReceiver(std::uint16_t port, bool allInterfaces, std::unique_ptr<UdpSocket> socket)
        : port_(port), allInterfaces_(allInterfaces), socket_(std::move(socket)), decoder_(kOwnNames, 2) {}

    bool start() {
        try {
            // The thread captures this, so the receiver must stay at one address; it lives behind
            // a unique_ptr and is never moved. A failure to create the thread is returned as
            // false, not thrown.
            thread_ = std::thread([this] { run(); });
        } catch (const std::system_error&) {
            return false;
        }
        return true;
    }
    void join() {
        // The flag is set before the wake so the thread, once receive returns, sees it at the
        // loop's test.
        stop_.store(true);
        socket_->wake();
        if (thread_.joinable()) thread_.join();
    }

    std::uint16_t port() const { return port_; }
    bool allInterfaces() const { return allInterfaces_; }

    // Under the registry's lock.
    std::vector<TrackerListener*> listeners;

    // The thread's shared results, read under `resultLock`.
    std::mutex resultLock;
    bool hasOrientation = false;
    Orientation current;
    char lastAddress[kMaxAddressChars + 1] = {};
    std::atomic<std::uint64_t> packets{0};
    std::atomic<std::uint32_t> packetsPerSecond{0};

    // The registry's lock, taken by the thread to reach the listeners.
    std::mutex* listenerLock = nullptr;

private:
    void run() {
        // One byte more than the largest datagram taken, so a longer one shows as too long.
        std::vector<std::uint8_t> buffer(kMaxDatagramBytes + 1);
        // Kept across datagrams, so a message carrying only yaw keeps the pitch and roll from
        // earlier messages.
        Orientation orientation;
        auto windowStart = std::chrono::steady_clock::now();
        std::uint32_t inWindow = 0;
        while (!stop_.load()) {
            const long n = socket_->receive(buffer.data(), buffer.size(), kPollMs);
            const auto now = std::chrono::steady_clock::now();
            if (now - windowStart >= std::chrono::seconds(1)) {
                // A window that ran two seconds or longer, for example while errors kept the loop
                // sleeping, reports 0 rather than a count from a stretch other than the last
                // second.
                packetsPerSecond.store(now - windowStart >= std::chrono::seconds(2) ? 0 : inWindow);
                inWindow = 0;
                windowStart = now;
            }
            if (n < 0) {
                // Without the pause, a persistent socket error would make the loop spin.
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
                continue;
            }
            if (n == 0 || stop_.load()) continue;
            packets.fetch_add(1);
            ++inWindow;
            // The buffer holds kMaxDatagramBytes + 1 bytes, so a receive that filled it was cut
            // short; it is counted but not decoded.
            if (static_cast<std::size_t>(n) > kMaxDatagramBytes) continue;
            const OscResult result = decoder_.decode(buffer.data(), static_cast<std::size_t>(n), orientation);
            if (result.applied == 0) continue;
            {
                // resultLock is released before the registry's lock is taken, so this thread never
                // holds both; listen and status take them in the order registry lock first.
                std::lock_guard<std::mutex> lock(resultLock);
                hasOrientation = true;
                current = orientation;
                std::memcpy(lastAddress, result.lastAddress, sizeof lastAddress);
            }
            std::lock_guard<std::mutex> lock(*listenerLock);
            for (TrackerListener* listener : listeners) listener->mailbox().publish(orientation);
        }
    }

    std::uint16_t port_;
    bool allInterfaces_;
    std::unique_ptr<UdpSocket> socket_;
    OscDecoder decoder_;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

namespace {

struct Registry {
    std::mutex lock;
    std::vector<std::unique_ptr<PortReceiver>> receivers;

    // Threads still running when the library's statics go are joined here.
    ~Registry() {
        for (auto& receiver : receivers) receiver->join();
    }
};

Registry& registry() {
    static Registry instance;
    return instance;
}

}  // namespace

// Leaving the receiver here ensures its thread publishes nothing into this mailbox after
// destruction.
TrackerListener::~TrackerListener() { stop(); }

void TrackerListener::listen(std::uint16_t port, bool allInterfaces) {
    stop();
    Registry& r = registry();
    std::unique_lock<std::mutex> lock(r.lock);
    port_ = port;
    for (auto& receiver : r.receivers) {
        if (receiver->port() != port) continue;
        receiver->listeners.push_back(this);
        receiver_ = receiver.get();
        failure_ = ReceiverState::Off;
        std::lock_guard<std::mutex> resultLock(receiver->resultLock);
        // A listener joining a running port gets the latest orientation at once instead of waiting
        // for the next datagram.
        if (receiver->hasOrientation) mailbox_.publish(receiver->current);
        return;
    }
    BindResult bound = BindResult::Failed;
    std::unique_ptr<UdpSocket> socket = bindUdp(port, allInterfaces, bound);
    if (!socket) {
        failure_ = bound == BindResult::PortInUse ? ReceiverState::PortInUse : ReceiverState::Failed;
        return;
    }
    auto receiver = std::make_unique<PortReceiver>(port, allInterfaces, std::move(socket));
    // Set before the thread starts, so run never sees a null lock.
    receiver->listenerLock = &r.lock;
    // Room first: nothing may throw once the thread runs.
    r.receivers.reserve(r.receivers.size() + 1);
    receiver->listeners.reserve(4);
    if (!receiver->start()) {
        failure_ = ReceiverState::Failed;  // no thread to be had: the socket closes again
        return;
    }
    receiver->listeners.push_back(this);
    receiver_ = receiver.get();
    failure_ = ReceiverState::Off;
    r.receivers.push_back(std::move(receiver));
}

void TrackerListener::stop() {
    Registry& r = registry();
    std::unique_ptr<PortReceiver> last;
    {
        std::lock_guard<std::mutex> lock(r.lock);
        failure_ = ReceiverState::Off;
        // Cleared even when not listening, so a bind failure shown by status goes away on stop.
        if (!receiver_) return;
        auto& listeners = receiver_->listeners;
        listeners.erase(std::remove(listeners.begin(), listeners.end(), this), listeners.end());
        if (listeners.empty()) {
            auto it = std::find_if(r.receivers.begin(), r.receivers.end(),
                                   [this](const std::unique_ptr<PortReceiver>& p) { return p.get() == receiver_; });
            // receiver_ is non-null only while its receiver is in the registry, so the search
            // finds it.
            last = std::move(*it);
            r.receivers.erase(it);
        }
        receiver_ = nullptr;
    }
    // Joined outside the lock: the thread takes it to publish.
    if (last) last->join();
}

ReceiverStatus TrackerListener::status() const {
    Registry& r = registry();
    std::lock_guard<std::mutex> lock(r.lock);
    ReceiverStatus status;
    status.port = port_;
    if (!receiver_) {
        status.state = failure_;
        return status;
    }
    status.state = ReceiverState::Listening;
    status.allInterfaces = receiver_->allInterfaces();
    // The counters are atomics written without a lock; only the address needs resultLock.
    status.packets = receiver_->packets.load();
    status.packetsPerSecond = receiver_->packetsPerSecond.load();
    std::lock_guard<std::mutex> resultLock(receiver_->resultLock);
    std::memcpy(status.lastAddress, receiver_->lastAddress, sizeof status.lastAddress);
    return status;
}

// snprintf cuts the line to size and terminates it. A listening port with no message taken yet
// reads "listening on all interfaces:9000, 0 packets/s".
void formatStatus(const ReceiverStatus& status, char* text, std::size_t size) {
    if (!text || size == 0) return;
    switch (status.state) {
        case ReceiverState::Off: std::snprintf(text, size, "off"); break;
        case ReceiverState::PortInUse:
            std::snprintf(text, size, "port %u in use by another program", unsigned(status.port));
            break;
        case ReceiverState::Failed: std::snprintf(text, size, "cannot open port %u", unsigned(status.port)); break;
        case ReceiverState::Listening:
            std::snprintf(text, size, "listening on %s:%u, %u packets/s%s%s",
                          status.allInterfaces ? "all interfaces" : "127.0.0.1", unsigned(status.port),
                          unsigned(status.packetsPerSecond), status.lastAddress[0] ? ", last " : "",
                          status.lastAddress);
            break;
    }
}

}  // namespace headtrack
