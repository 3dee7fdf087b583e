// Head tracking's receiving cost per datagram: the OSC decoder on a tracker's usual message,
// on a bundle and on a malformed datagram (what a flood costs the receiver thread), and the
// audio thread's read of the orientation mailbox.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "OrientationMailbox.h"
#include "OscDecoder.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Appends the text's bytes and a terminating zero, then zeros until the length is a multiple of 4,
// as OSC strings need: "/yaw" takes 4 + 1 = 5 bytes, padded to 8; ",f" takes 3, padded to 4.
void padded(Bytes& out, const char* text) {
    for (const char* c = text; *c; ++c) out.push_back(static_cast<std::uint8_t>(*c));
    out.push_back(0);
    while (out.size() % 4) out.push_back(0);
}

// Each float goes out as its four IEEE bytes, most significant first (OSC's big-endian order);
// memcpy reads the bits without breaking aliasing rules.
void floats(Bytes& out, std::initializer_list<float> values) {
    for (float v : values) {
        std::uint32_t bits;
        std::memcpy(&bits, &v, 4);
        for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(bits >> shift));
    }
}

// Address padded to 20 bytes, type tag ",fff" padded to 8, then 12 bytes of floats: a 40-byte
// message.
Bytes ypr() {
    Bytes out;
    padded(out, "/SceneRotator/ypr");
    padded(out, ",fff");
    floats(out, {30.0f, -10.0f, 5.5f});
    return out;
}

// "#bundle" fills exactly 8 bytes, the 8 zero bytes are the time tag, then four copies of the
// message, each after its big-endian size (40), so 8 + 8 + 4 × 44 = 192 bytes.
Bytes bundleOfFour() {
    Bytes element = ypr();
    Bytes out;
    padded(out, "#bundle");
    out.insert(out.end(), 8, 0);
    for (int i = 0; i < 4; ++i) {
        const std::uint32_t size = static_cast<std::uint32_t>(element.size());
        for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(size >> shift));
        out.insert(out.end(), element.begin(), element.end());
    }
    return out;
}

// The decoder is built once outside the timed loop, so only decoding is measured; ClobberMemory
// keeps the writes into o from being optimised away.
void decodeLoop(benchmark::State& state, const Bytes& datagram) {
    static const char* const names[] = {"rotator", "binaural"};
    const headtrack::OscDecoder decoder(names, 2);
    headtrack::Orientation o;
    for (auto _ : state) {
        benchmark::DoNotOptimize(decoder.decode(datagram.data(), datagram.size(), o));
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_HeadtrackDecodeYpr(benchmark::State& state) { decodeLoop(state, ypr()); }
void BM_HeadtrackDecodeBundle(benchmark::State& state) { decodeLoop(state, bundleOfFour()); }
// Cutting the last 4 bytes leaves the ",fff" tag promising three floats with only two present.
void BM_HeadtrackDecodeTruncated(benchmark::State& state) {
    Bytes bad = ypr();
    bad.resize(bad.size() - 4);
    decodeLoop(state, bad);
}

// Yaw changes before every read, so each published orientation differs from the one before it.
void BM_HeadtrackMailboxRead(benchmark::State& state) {
    headtrack::OrientationMailbox mailbox;
    headtrack::Orientation copy;
    std::uint32_t seen = 0;
    double yaw = 0.0;
    for (auto _ : state) {
        mailbox.publish({yaw, 1.0, 2.0});
        yaw += 1.0;
        benchmark::DoNotOptimize(mailbox.read(copy, seen));
    }
}

}  // namespace

BENCHMARK(BM_HeadtrackDecodeYpr);
BENCHMARK(BM_HeadtrackDecodeBundle);
BENCHMARK(BM_HeadtrackDecodeTruncated);
BENCHMARK(BM_HeadtrackMailboxRead);

#include <arpa/inet.h>
#include <chrono>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "LoopbackPort.h"
#include "TrackerReceiver.h"

namespace {

// From a datagram's send on the loopback address to the audio thread's read seeing it: the
// receiving part of the tracker's latency (the rest is at most one block and the glide).
void BM_HeadtrackLoopbackLatency(benchmark::State& state) {
    // The port is only found free beforehand, so another process could take it before listen; the
    // status check then skips the case.
    const std::uint16_t port = osctest::freeLoopbackPort();
    headtrack::TrackerListener listener;
    listener.listen(port, false);
    if (listener.status().state != headtrack::ReceiverState::Listening) {
        state.SkipWithError("port not free");
        return;
    }
    const int sender = socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(port);
    // The last 4 bytes hold the float; each iteration writes the current yaw there.
    Bytes datagram;
    padded(datagram, "/yaw");
    padded(datagram, ",f");
    datagram.resize(datagram.size() + 4);
    headtrack::Orientation seen;
    float yaw = 0.0f;
    for (auto _ : state) {
        // Yaw steps by whole degrees between -170 and 170, so consecutive datagrams always carry
        // different values.
        yaw = yaw >= 170.0f ? -170.0f : yaw + 1.0f;
        Bytes next = datagram;
        std::uint32_t bits;
        std::memcpy(&bits, &yaw, 4);
        for (int k = 0; k < 4; ++k) next[next.size() - 4 + k] = static_cast<std::uint8_t>(bits >> (24 - 8 * k));
        sendto(sender, next.data(), next.size(), 0, reinterpret_cast<sockaddr*>(&address), sizeof address);
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(1);
        // Whole-degree yaws survive the float round trip exactly, so the exact comparison can
        // match; the spin stops after one second.
        while (!(listener.read(seen) && seen.yaw == yaw)) {
            if (std::chrono::steady_clock::now() > giveUp) {
                state.SkipWithError("a datagram was lost");
                break;
            }
        }
    }
    close(sender);
}

}  // namespace

// The receiving happens on the listener's thread, so wall time is the measure.
BENCHMARK(BM_HeadtrackLoopbackLatency)->UseRealTime();
