// Winsock: select with a timeout; another thread wakes it with an empty datagram sent to the
// socket's own port on the loopback address.
#include <winsock2.h>
#include <ws2tcpip.h>

#include "UdpSocket.h"

namespace headtrack {

namespace {

class WinsockUdpSocket final : public UdpSocket {
public:
    WinsockUdpSocket(SOCKET socket, std::uint16_t port) : socket_(socket), port_(port) {}
    ~WinsockUdpSocket() override {
        ::closesocket(socket_);
        ::WSACleanup();
    }

    long receive(std::uint8_t* buffer, std::size_t capacity, int timeoutMs) override {
        fd_set readable;
        FD_ZERO(&readable);
        FD_SET(socket_, &readable);
        timeval timeout;
        timeout.tv_sec = timeoutMs / 1000;
        timeout.tv_usec = (timeoutMs % 1000) * 1000;
        const int ready = ::select(0, &readable, nullptr, nullptr, &timeout);
        if (ready == SOCKET_ERROR) return -1;
        if (ready == 0) return 0;
        const int n = ::recv(socket_, reinterpret_cast<char*>(buffer), static_cast<int>(capacity), 0);
        if (n == SOCKET_ERROR) {
            // A datagram longer than the buffer arrives cut; a port-unreachable report from an
            // earlier send is no error of ours.
            const int error = ::WSAGetLastError();
            if (error == WSAEMSGSIZE) return static_cast<long>(capacity);
            return (error == WSAECONNRESET || error == WSAEWOULDBLOCK || error == WSAEINTR) ? 0 : -1;
        }
        return n;
    }

    void wake() override {
        sockaddr_in self{};
        self.sin_family = AF_INET;
        self.sin_port = htons(port_);
        self.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::sendto(socket_, "", 0, 0, reinterpret_cast<const sockaddr*>(&self), sizeof self);
    }

private:
    SOCKET socket_;
    std::uint16_t port_;
};

}  // namespace

std::unique_ptr<UdpSocket> bindUdp(std::uint16_t port, bool allInterfaces, BindResult& result) {
    result = BindResult::Failed;
    WSADATA data;
    if (::WSAStartup(MAKEWORD(2, 2), &data) != 0) return nullptr;
    const SOCKET s = ::socket(AF_INET, SOCK_DGRAM, IPPROTO_UDP);
    if (s == INVALID_SOCKET) {
        ::WSACleanup();
        return nullptr;
    }
    // No other program may bind the same port beside us (nor we beside it).
    BOOL exclusive = TRUE;
    ::setsockopt(s, SOL_SOCKET, SO_EXCLUSIVEADDRUSE, reinterpret_cast<const char*>(&exclusive), sizeof exclusive);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(allInterfaces ? INADDR_ANY : INADDR_LOOPBACK);
    if (::bind(s, reinterpret_cast<const sockaddr*>(&address), sizeof address) == SOCKET_ERROR) {
        const int error = ::WSAGetLastError();
        result = (error == WSAEADDRINUSE || error == WSAEACCES) ? BindResult::PortInUse : BindResult::Failed;
        ::closesocket(s);
        ::WSACleanup();
        return nullptr;
    }
    result = BindResult::Ok;
    return std::unique_ptr<UdpSocket>(new WinsockUdpSocket(s, port));
}

}  // namespace headtrack
