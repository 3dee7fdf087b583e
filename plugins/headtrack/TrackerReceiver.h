// OSC head-tracker reception for plug-in instances. One receiver thread per UDP port in the
// process, shared by every listener on that port: it starts with the port's first listener
// and is joined when the last one leaves (or when the library's statics are destroyed). The
// thread decodes each datagram and publishes the orientation into every listener's own
// mailbox, so a listener's audio thread reads its mailbox without lock, wait or allocation.
// A port stays bound on the interface (loopback or all) its first listener asked for.
#pragma once

#include <cstdint>

#include "OrientationMailbox.h"
#include "OscDecoder.h"

namespace headtrack {

enum class ReceiverState { Off, Listening, PortInUse, Failed };

struct ReceiverStatus {
    ReceiverState state = ReceiverState::Off;
    std::uint16_t port = 0;
    bool allInterfaces = false;      // what the port is bound to
    std::uint32_t packetsPerSecond = 0;  // datagrams in the last full second
    std::uint64_t packets = 0;           // datagrams since the port opened
    char lastAddress[kMaxAddressChars + 1] = {};  // of the last message taken
};

// A line for an editor: "listening on 127.0.0.1:9000, 50 packets/s, last /ypr",
// "port 9000 in use by another program", "off".
void formatStatus(const ReceiverStatus& status, char* text, std::size_t size);

class PortReceiver;

class TrackerListener {
public:
    TrackerListener() = default;
    ~TrackerListener();
    TrackerListener(const TrackerListener&) = delete;
    TrackerListener& operator=(const TrackerListener&) = delete;

    // [not the audio thread] Joins `port`'s receiver (starting it when it is the first),
    // leaving any port listened to before. The status tells whether the port could be bound.
    void listen(std::uint16_t port, bool allInterfaces);
    // [not the audio thread] Leaves the port; its thread stops when this was the last listener.
    void stop();

    // [audio thread] Takes the newest orientation into `copy`; true when it changed since the
    // last call. Wait-free.
    bool read(Orientation& copy) { return mailbox_.read(copy, seen_); }

    // [any thread but the audio thread]
    ReceiverStatus status() const;

    OrientationMailbox& mailbox() { return mailbox_; }

private:
    OrientationMailbox mailbox_;
    std::uint32_t seen_ = 0;  // reader side only
    PortReceiver* receiver_ = nullptr;  // under the registry's lock
    ReceiverState failure_ = ReceiverState::Off;  // under the registry's lock
    std::uint16_t port_ = 0;  // under the registry's lock
};

}  // namespace headtrack
