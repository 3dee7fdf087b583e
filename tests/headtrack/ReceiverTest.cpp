// The shared UDP receivers on the loopback address: a real OSC client (liblo's oscsend),
// two listeners on one port, a port another program holds, open/close cycles checked from
// /proc, a flood of bad datagrams, and the mailbox the audio thread reads.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <dirent.h>
#include <netinet/in.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <string>
#include <thread>

#include "LoopbackPort.h"
#include "OscBuild.h"
#include "TrackerReceiver.h"

using namespace osctest;
using headtrack::Orientation;
using headtrack::TrackerListener;
using Clock = std::chrono::steady_clock;

namespace {


// An unbound UDP socket sending to 127.0.0.1. sendto's result is ignored, so a lost datagram shows
// up only as a waitFor that times out.
class Sender {
public:
    Sender() : fd_(socket(AF_INET, SOCK_DGRAM, 0)) {}
    ~Sender() { close(fd_); }
    void send(std::uint16_t port, const Bytes& datagram) const {
        sockaddr_in to{};
        to.sin_family = AF_INET;
        to.sin_port = htons(port);
        to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        sendto(fd_, datagram.data(), datagram.size(), 0, reinterpret_cast<sockaddr*>(&to), sizeof to);
    }

private:
    int fd_;
};

// Reads the listener as an audio thread would, once a millisecond, until `want` arrives.
bool waitFor(TrackerListener& listener, const Orientation& want, Orientation& got, double tolerance = 0.0) {
    // Returns false after 5 seconds instead of hanging. The default tolerance of 0 asks for exact
    // equality.
    const auto end = Clock::now() + std::chrono::seconds(5);
    while (Clock::now() < end) {
        listener.read(got);
        if (std::fabs(got.yaw - want.yaw) <= tolerance && std::fabs(got.pitch - want.pitch) <= tolerance &&
            std::fabs(got.roll - want.roll) <= tolerance)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

// Counts entries whose name does not start with '.', which skips . and ..; an unreadable folder
// counts 0. Used on /proc/self/task for threads and on /proc/self/fd for open descriptors.
int entries(const char* folder) {
    int count = 0;
    if (DIR* dir = opendir(folder)) {
        while (const dirent* entry = readdir(dir))
            if (entry->d_name[0] != '.') ++count;
        closedir(dir);
    }
    return count;
}

// The local address /proc/net/udp shows for `port` ("0100007F" for 127.0.0.1), or "".
std::string boundAddress(std::uint16_t port) {
    std::ifstream table("/proc/net/udp");
    std::string line;
    char portHex[8];
    // Each local_address field reads as eight hex digits, ':', then the port in four uppercase hex
    // digits. Port 8080 therefore looks for ":1F90".
    std::snprintf(portHex, sizeof portHex, ":%04X", unsigned(port));
    while (std::getline(table, line)) {
        const std::size_t colon = line.find(':');
        // The header line has no ':', so colon is npos; the check below skips that line.
        const std::size_t local = line.find_first_not_of(' ', colon + 1);
        if (colon == std::string::npos || local == std::string::npos) continue;
        // Thirteen characters take in the address, the colon and the port.
        const std::string address = line.substr(local, 13);
        if (address.substr(8) == portHex) return address.substr(0, 8);
    }
    return "";
}

std::string statusText(const TrackerListener& listener) {
    char text[160];
    headtrack::formatStatus(listener.status(), text, sizeof text);
    return text;
}

TEST(TrackerReceiver, OscsendOnLoopbackTurnsTheListener) {
    const std::uint16_t port = freeLoopbackPort();
    TrackerListener listener;
    // false means loopback only, which the bound-address check below confirms.
    listener.listen(port, false);
    ASSERT_EQ(listener.status().state, headtrack::ReceiverState::Listening);
    EXPECT_EQ(boundAddress(port), "0100007F") << "loopback only unless asked";

    const std::string send = "oscsend 127.0.0.1 " + std::to_string(port);
    // oscsend exits nonzero when it is missing, hence the hint.
    ASSERT_EQ(std::system((send + " /SceneRotator/ypr fff 30 -10 5.5").c_str()), 0) << "needs liblo-tools";
    Orientation got;
    ASSERT_TRUE(waitFor(listener, {30, -10, 5.5}, got));
    EXPECT_EQ(listener.status().lastAddress, std::string("/SceneRotator/ypr"));
    EXPECT_NE(statusText(listener).find("listening on 127.0.0.1:" + std::to_string(port)), std::string::npos);

    // Another turn (yaw -100, pitch 40, roll -20) as a quaternion: w x y z of Rz Ry Rx.
    ASSERT_EQ(std::system((send + " /SceneRotator/quaternions ffff 0.6403426 0.1531348 0.3415064 -0.6707343").c_str()), 0);
    // The tolerance allows for the quaternion's components being given to seven decimals.
    ASSERT_TRUE(waitFor(listener, {-100, 40, -20}, got, 1e-4)) << got.yaw << " " << got.pitch << " " << got.roll;
    EXPECT_EQ(listener.status().lastAddress, std::string("/SceneRotator/quaternions"));
    EXPECT_GE(listener.status().packets, 2u);
}

TEST(TrackerReceiver, AllInterfacesOnlyWhenAsked) {
    const std::uint16_t port = freeLoopbackPort();
    TrackerListener listener;
    // true binds every interface, so /proc/net/udp shows 00000000.
    listener.listen(port, true);
    ASSERT_EQ(listener.status().state, headtrack::ReceiverState::Listening);
    EXPECT_TRUE(listener.status().allInterfaces);
    EXPECT_EQ(boundAddress(port), "00000000");
    Sender().send(port, message("/orva/rotator/ypr", {f(1), f(2), f(3)}));
    Orientation got;
    EXPECT_TRUE(waitFor(listener, {1, 2, 3}, got));
}

TEST(TrackerReceiver, TwoListenersShareOnePort) {
    const std::uint16_t port = freeLoopbackPort();
    const int threadsBefore = entries("/proc/self/task");
    TrackerListener first, second;
    first.listen(port, false);
    second.listen(port, false);
    ASSERT_EQ(first.status().state, headtrack::ReceiverState::Listening);
    ASSERT_EQ(second.status().state, headtrack::ReceiverState::Listening) << statusText(second);
    // Both listeners must be served by one added receiving thread.
    EXPECT_EQ(entries("/proc/self/task"), threadsBefore + 1) << "one thread for the port";

    Sender sender;
    sender.send(port, message("/ypr", {f(40), f(0), f(-20)}));
    Orientation a, b;
    EXPECT_TRUE(waitFor(first, {40, 0, -20}, a));
    EXPECT_TRUE(waitFor(second, {40, 0, -20}, b));

    // The first leaves; the second still follows, and a newcomer starts from the newest turn.
    first.stop();
    sender.send(port, message("/yaw", {f(-75)}));
    EXPECT_TRUE(waitFor(second, {-75, 0, -20}, b));
    TrackerListener third;
    // No datagram is sent after the third listener joins, so it must begin from the newest turn
    // already received on the port.
    third.listen(port, false);
    Orientation c;
    EXPECT_TRUE(waitFor(third, {-75, 0, -20}, c));
}

TEST(TrackerReceiver, PortHeldByAnotherProgram) {
    const std::uint16_t port = freeLoopbackPort();
    const int other = socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Holds the port on this socket before the listener tries it, without sharing.
    ASSERT_EQ(bind(other, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);

    TrackerListener listener;
    listener.listen(port, false);
    EXPECT_EQ(listener.status().state, headtrack::ReceiverState::PortInUse);
    EXPECT_EQ(statusText(listener), "port " + std::to_string(port) + " in use by another program");
    Orientation got;
    EXPECT_FALSE(listener.read(got));

    close(other);
    // The same listener may call listen again and must succeed once the port is free.
    listener.listen(port, false);
    EXPECT_EQ(listener.status().state, headtrack::ReceiverState::Listening);
}

TEST(TrackerReceiver, OpenCloseCyclesLeaveNoThreadOrSocket) {
    const std::uint16_t port = freeLoopbackPort();
    Sender sender;
    const int threadsBefore = entries("/proc/self/task");
    const int filesBefore = entries("/proc/self/fd");
    // Odd cycles bind all interfaces. On cycles 5, 15, …, 95 a second listener joins while the
    // first still holds the port, and must receive a yaw sent to it.
    for (int cycle = 0; cycle < 100; ++cycle) {
        TrackerListener one;
        one.listen(port, cycle % 2 == 1);
        ASSERT_EQ(one.status().state, headtrack::ReceiverState::Listening) << "cycle " << cycle;
        if (cycle % 10 == 5) {
            TrackerListener two;
            two.listen(port, false);
            sender.send(port, message("/yaw", {f(cycle)}));
            Orientation got;
            ASSERT_TRUE(waitFor(two, {double(cycle), 0, 0}, got));
        }
    }
    // Once every listener is gone, the thread and descriptor counts must be back where they
    // started and the port must have left /proc/net/udp.
    EXPECT_EQ(entries("/proc/self/task"), threadsBefore);
    EXPECT_EQ(entries("/proc/self/fd"), filesBefore);
    EXPECT_EQ(boundAddress(port), "");
}

double processCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // User plus system time of the whole process, the sending thread included.
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + 1e-6 * (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec);
}

// Sends `datagrams` in turn at 20,000 per second for `seconds`.
void flood(std::uint16_t port, const std::vector<Bytes>& datagrams, double seconds) {
    Sender sender;
    const auto start = Clock::now();
    const int total = static_cast<int>(20000 * seconds);
    // Sends in batches of 20 and then sleeps until 50 µs for each datagram sent so far, i.e. 20
    // per millisecond. sleep_until an absolute time keeps a late batch from delaying the rest.
    // Datagrams are taken in turn, modulo their count.
    for (int sent = 0; sent < total; sent += 20) {
        for (int k = 0; k < 20; ++k) sender.send(port, datagrams[(sent + k) % datagrams.size()]);
        std::this_thread::sleep_until(start + std::chrono::microseconds(50 * (sent + 20)));
    }
}

TEST(TrackerReceiver, FloodOfBadDatagramsKeepsTheLastGoodOrientation) {
    const std::uint16_t port = freeLoopbackPort();
    TrackerListener listener;
    listener.listen(port, false);
    Orientation got;
    Bytes truncated = message("/ypr", {f(1), f(2), f(3)});
    truncated.resize(truncated.size() - 4);
    // Starts with '#' but is not a valid bundle.
    Bytes oversized(65507, 0);  // as large as UDP carries on IPv4
    oversized[0] = '#';
    const std::vector<Bytes> bad = {
        truncated, message("/ypr", {f(std::numeric_limits<double>::quiet_NaN()), f(0), f(0)}), message("/quaternions", {f(0), f(0), f(0), f(0)}),
        message("/roll", {d(1e300)}), message("/ypr", {s("x"), f(1), f(2)}), Bytes{'/', 'y', 'a'}, oversized,
        bundle({message("/yaw", {f(99)}), Bytes{0, 0, 0, 1}}),
    };
    // Good and bad mixed, then one known turn, then only bad ones.
    std::vector<Bytes> mixed = bad;
    // A good turn mixed into the flood; the later -60/15/7.5 must still replace it as the newest.
    mixed.push_back(message("/ypr", {f(11), f(22), f(33)}));
    flood(port, mixed, 0.5);
    Sender().send(port, message("/ypr", {f(-60), f(15), f(7.5)}));
    ASSERT_TRUE(waitFor(listener, {-60, 15, 7.5}, got));

    const std::uint64_t packetsBefore = listener.status().packets;
    const double cpuBefore = processCpuSeconds();
    const auto wallBefore = Clock::now();
    flood(port, bad, 1.0);
    // Gives the receiver time to take the last datagrams before the orientation is read.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    const double wall = std::chrono::duration<double>(Clock::now() - wallBefore).count();
    const double cpu = processCpuSeconds() - cpuBefore;
    listener.read(got);
    EXPECT_EQ(got.yaw, -60.0);
    EXPECT_EQ(got.pitch, 15.0);
    EXPECT_EQ(got.roll, 7.5);
    const std::uint64_t received = listener.status().packets - packetsBefore;
    // Only more than 1000 of the 20000 need arrive, since UDP on loopback may drop under load.
    EXPECT_GT(received, 1000u) << "the flood reached the receiver";
    EXPECT_GT(listener.status().packetsPerSecond, 1000u) << statusText(listener);
    std::printf("flood: %llu of 20000 datagrams received in %.2f s; process CPU (sender and receiver) %.2f s\n",
                static_cast<unsigned long long>(received), wall, cpu);
    RecordProperty("flood_cpu_seconds", std::to_string(cpu));
}

TEST(OrientationMailbox, ReadsAreNeverTorn) {
    // The writer publishes consistent triples as fast as it can while the reader takes them.
    headtrack::OrientationMailbox mailbox;
    std::atomic<bool> stop{false};
    std::atomic<int> last{0};
    std::thread writer([&] {
        // Relaxed order is enough for these flags; the mailbox itself carries the orientations
        // between the threads.
        for (int i = 1; !stop.load(std::memory_order_relaxed); ++i) {
            // Each triple is (i, i + 0.5, -i), so a read that mixed two publishes breaks one of
            // the checks below.
            mailbox.publish({double(i), double(i) + 0.5, -double(i)});
            last.store(i, std::memory_order_relaxed);
        }
    });
    Orientation copy;
    std::uint32_t seen = 0;
    int taken = 0;
    int torn = 0;
    const auto end = Clock::now() + std::chrono::seconds(5);
    while (taken < 2000 && Clock::now() < end) {
        // seen keeps the last version this reader took, so read returns true only for a newer
        // publish.
        if (mailbox.read(copy, seen)) {
            ++taken;
            if (copy.pitch != copy.yaw + 0.5 || copy.roll != -copy.yaw) ++torn;
        }
    }
    stop.store(true);
    writer.join();
    EXPECT_EQ(torn, 0);
    EXPECT_GT(taken, 0);
    // After join the writer is done, so this read must yield its last triple and a second read
    // must find nothing new.
    mailbox.read(copy, seen);
    EXPECT_EQ(copy.yaw, double(last.load())) << "the newest value once the writer rests";
    EXPECT_FALSE(mailbox.read(copy, seen)) << "nothing new since";
}

}  // namespace
