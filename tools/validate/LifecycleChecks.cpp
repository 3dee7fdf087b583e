// Group 1: the orders in which hosts open, start, stop and close instances and libraries.
#include <algorithm>
#include <memory>

#include "Check.h"
#include "Plugin.h"

namespace validate {

namespace {

// Frames per block for every block this group plays.
constexpr std::int32_t kFrames = 256;

// A few blocks of noise; false when an output is not finite.
bool playNoise(Plugin& p, int blocks, std::uint32_t seed = 1) {
    // Each call builds a fresh generator, so a given seed feeds the same input every time. Playing
    // stops at the first block with a non-finite output.
    Noise noise(seed);
    for (int b = 0; b < blocks; ++b) {
        p.fillInputs(kFrames, noise);
        p.processReplacing(kFrames);
        if (!p.outputsFinite(kFrames)) return false;
    }
    return true;
}

Outcome openTwice(const std::string& lib) {
    // The instance is made with false as second argument. This check then sends effOpen itself,
    // twice, before rate, block size and resume.
    Plugin p(lib, false);
    if (!p.ready()) return fail(p.error());
    p.host.dispatch(effOpen);
    p.host.dispatch(effOpen);
    p.host.dispatch(effSetSampleRate, 0, 0, nullptr, 44100.0f);
    p.host.dispatch(effSetBlockSize, 0, kFrames);
    p.host.dispatch(effMainsChanged, 0, 1);
    return playNoise(p, 4) ? pass() : fail("non-finite output after a second effOpen");
}

Outcome mainsCycles(const std::string& lib) {
    Plugin p(lib);
    if (!p.ready()) return fail(p.error());
    // There are twenty cycles. Cycles 0, 3, .. 18 send off twice (7 of them), and cycles 0, 4, ..
    // 16 send on twice (5 of them), so cycle 0 doubles both.
    for (int i = 0; i < 20; ++i) {
        p.host.dispatch(effMainsChanged, 0, 0);
        if (i % 3 == 0) p.host.dispatch(effMainsChanged, 0, 0);  // off twice
        p.host.dispatch(effMainsChanged, 0, 1);
        if (i % 4 == 0) p.host.dispatch(effMainsChanged, 0, 1);  // on twice
        // The block in each cycle uses seed i, so every cycle hears different noise.
        if (!playNoise(p, 1, static_cast<std::uint32_t>(i))) return fail("non-finite output after mains cycle");
    }
    return pass("20 cycles");
}

Outcome rateAndBlockBeforeOpen(const std::string& lib) {
    // Here rate and block size arrive before effOpen and before any resume.
    Plugin p(lib, false);
    if (!p.ready()) return fail(p.error());
    p.host.dispatch(effSetSampleRate, 0, 0, nullptr, 48000.0f);
    p.host.dispatch(effSetBlockSize, 0, kFrames);
    p.host.dispatch(effOpen);
    p.host.dispatch(effMainsChanged, 0, 1);
    return playNoise(p, 4) ? pass() : fail("non-finite output");
}

Outcome rateAndBlockWhileResumed(const std::string& lib) {
    Plugin p(lib);
    if (!p.ready()) return fail(p.error());
    // The instance is prepared with 4096, the largest block size used below. Rates and sizes then
    // change with no mains off between them.
    p.prepare(4096);
    const float rates[] = {48000.0f, 96000.0f, 22050.0f, 192000.0f, 44100.0f};
    const std::int32_t blocks[] = {64, 4096, 32, 1024, 512};
    Noise noise;
    // Rates and sizes pair by index: 48 kHz with 64 frames, 96 kHz with 4096, 22.05 kHz with 32,
    // 192 kHz with 1024, then 44.1 kHz with 512.
    for (int i = 0; i < 5; ++i) {
        p.host.dispatch(effSetSampleRate, 0, 0, nullptr, rates[i]);
        p.host.dispatch(effSetBlockSize, 0, blocks[i]);
        p.fillInputs(blocks[i], noise);
        p.processReplacing(blocks[i]);
        if (!p.outputsFinite(blocks[i])) return fail("non-finite output at " + std::to_string(rates[i]) + " Hz");
    }
    return pass();
}

Outcome manyInstancesClosedInRandomOrder(const std::string& lib) {
    std::vector<std::unique_ptr<Plugin>> instances;
    // Each instance plays a block as soon as it is made, so all 33 are live together before any of
    // them closes.
    for (int i = 0; i < 33; ++i) {
        instances.emplace_back(new Plugin(lib));
        if (!instances.back()->ready()) return fail("instance " + std::to_string(i) + ": " + instances.back()->error());
        if (!playNoise(*instances.back(), 1)) return fail("non-finite output");
    }
    Noise order(7);
    // Seed 7 makes the shuffled close order the same on every run.
    std::shuffle(instances.begin(), instances.end(), order.engine());
    while (!instances.empty()) {
        // pop_back destroys the last instance in shuffled order. The front instance is closed
        // last, so that same survivor plays a block after each of the 32 earlier closes.
        instances.pop_back();
        if (!instances.empty() && !playNoise(*instances.front(), 1)) return fail("non-finite output after a close");
    }
    return pass("33 instances");
}

// Output of a fresh instance for a fixed signal.
std::vector<float> firstOutput(Plugin& p) {
    Noise noise(3);
    p.fillInputs(kFrames, noise);
    p.processReplacing(kFrames);
    // Only the first output channel is compared. A plug-in without outputs yields an empty vector
    // each round, and empty vectors compare equal.
    return p.out.empty() ? std::vector<float>() : p.out[0];
}

Outcome unloadAndReload(const std::string& lib) {
    std::vector<float> first;
    // Round 0 records the reference. Rounds 1 and 2 must match it sample for sample, by exact
    // float equality, for the same seed-3 input.
    for (int round = 0; round < 3; ++round) {
        Plugin p(lib);  // loads the library again each round, unloads at the end
        if (!p.ready()) return fail("round " + std::to_string(round) + ": " + p.error());
        const std::vector<float> out = firstOutput(p);
        if (round == 0)
            first = out;
        else if (out != first)
            return fail("a reloaded library sounds different from the first load");
    }
    return pass("3 loads");
}

}  // namespace

void addLifecycleChecks(std::vector<Check>& checks) {
    addGroup(checks, 1, {{"effOpen twice", openTwice}, {"mains off and on repeatedly", mainsCycles},
                         {"rate and block size before effOpen", rateAndBlockBeforeOpen},
                         {"rate and block size while resumed", rateAndBlockWhileResumed},
                         {"33 instances closed in random order", manyInstancesClosedInRandomOrder},
                         {"unload and reload", unloadAndReload}});
}

}  // namespace validate
