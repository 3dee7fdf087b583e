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

void padded(Bytes& out, const char* text) {
    for (const char* c = text; *c; ++c) out.push_back(static_cast<std::uint8_t>(*c));
    out.push_back(0);
    while (out.size() % 4) out.push_back(0);
}

void floats(Bytes& out, std::initializer_list<float> values) {
    for (float v : values) {
        std::uint32_t bits;
        std::memcpy(&bits, &v, 4);
        for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(bits >> shift));
    }
}

Bytes ypr() {
    Bytes out;
    padded(out, "/SceneRotator/ypr");
    padded(out, ",fff");
    floats(out, {30.0f, -10.0f, 5.5f});
    return out;
}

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
void BM_HeadtrackDecodeTruncated(benchmark::State& state) {
    Bytes bad = ypr();
    bad.resize(bad.size() - 4);
    decodeLoop(state, bad);
}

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
