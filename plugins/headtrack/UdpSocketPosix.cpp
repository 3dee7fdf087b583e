// POSIX sockets: poll on the socket and on a pipe another thread writes to wake it.
#include <arpa/inet.h>
#include <cerrno>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "UdpSocket.h"

namespace headtrack {

namespace {

class PosixUdpSocket final : public UdpSocket {
public:
    PosixUdpSocket(int fd, int wakeRead, int wakeWrite) : fd_(fd), wakeRead_(wakeRead), wakeWrite_(wakeWrite) {}
    ~PosixUdpSocket() override {
        ::close(fd_);
        ::close(wakeRead_);
        ::close(wakeWrite_);
    }

    // Waits in poll on both the socket and the wake pipe; an interrupted wait returns 0 so the
    // caller just loops.
    long receive(std::uint8_t* buffer, std::size_t capacity, int timeoutMs) override {
        pollfd fds[2] = {{fd_, POLLIN, 0}, {wakeRead_, POLLIN, 0}};
        const int ready = ::poll(fds, 2, timeoutMs);
        if (ready < 0) return errno == EINTR ? 0 : -1;
        if (fds[1].revents != 0) {
            char drain[64];
            // The pipe is non-blocking, so the drain ends once the pipe is empty; left unread, the
            // wake bytes would make every later poll return at once.
            while (::read(wakeRead_, drain, sizeof drain) > 0) {
            }
        }
        if ((fds[0].revents & POLLIN) == 0) return 0;
        // MSG_DONTWAIT keeps recv from blocking even if no datagram is there after all; a datagram
        // longer than capacity comes back cut to capacity.
        const ssize_t n = ::recv(fd_, buffer, capacity, MSG_DONTWAIT);
        if (n < 0) return (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) ? 0 : -1;
        return static_cast<long>(n);
    }

    void wake() override {
        const char byte = 1;
        // The result is ignored: if the pipe is full, its unread bytes already make the next poll
        // return.
        [[maybe_unused]] const ssize_t written = ::write(wakeWrite_, &byte, 1);
    }

private:
    int fd_;
    int wakeRead_;
    int wakeWrite_;
};

}  // namespace

std::unique_ptr<UdpSocket> bindUdp(std::uint16_t port, bool allInterfaces, BindResult& result) {
    result = BindResult::Failed;
    const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return nullptr;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(allInterfaces ? INADDR_ANY : INADDR_LOOPBACK);
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        // errno is read before close can change it; EADDRINUSE becomes PortInUse, so the caller
        // can report another program holding the port.
        result = errno == EADDRINUSE ? BindResult::PortInUse : BindResult::Failed;
        ::close(fd);
        return nullptr;
    }
    int pipeFds[2];
    // If the pipe cannot be made, the bound socket is closed and result stays Failed.
    if (::pipe2(pipeFds, O_CLOEXEC | O_NONBLOCK) != 0) {
        ::close(fd);
        return nullptr;
    }
    result = BindResult::Ok;
    return std::unique_ptr<UdpSocket>(new PosixUdpSocket(fd, pipeFds[0], pipeFds[1]));
}

}  // namespace headtrack
