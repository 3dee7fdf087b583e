// The little of a platform's UDP sockets the tracker receiver needs: bind a port on the
// loopback address or on all interfaces, wait a bounded time for one datagram, and wake a
// waiting receive from another thread. POSIX sockets on Linux, Winsock on Windows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

namespace headtrack {

enum class BindResult { Ok, PortInUse, Failed };

class UdpSocket {
public:
    virtual ~UdpSocket() = default;
    // Datagram size on success, 0 when nothing came within `timeoutMs` (or the wait was
    // woken), -1 on an error. A datagram longer than `capacity` is cut to it.
    virtual long receive(std::uint8_t* buffer, std::size_t capacity, int timeoutMs) = 0;
    // [any thread] Makes a waiting receive return soon.
    virtual void wake() = 0;
};

// Binds a new socket to `port` on 127.0.0.1, or on every interface when `allInterfaces`.
// `result` says why it returned null.
std::unique_ptr<UdpSocket> bindUdp(std::uint16_t port, bool allInterfaces, BindResult& result);

}  // namespace headtrack
