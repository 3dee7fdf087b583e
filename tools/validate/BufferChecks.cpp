// Group 2: the orders and buffers hosts really pass: processing before mains on, blocks of
// 0 to 5 frames and odd or larger than announced sizes, in-place, separate and unaligned
// channel pointers, blocks split at any frame, no input array at all.
#include <cmath>
#include <cstring>

#include "Check.h"
#include "Options.h"
#include "Plugin.h"

namespace validate {

namespace {

using testhost::ProcessMode;

// Fills one channel fully before the next from a single Noise, so channel 1 continues the sequence
// where channel 0 ends; the same channels, frames and seed give the same signal.
std::vector<std::vector<float>> noiseSignal(std::int32_t channels, std::int32_t frames, std::uint32_t seed) {
    Noise noise(seed);
    std::vector<std::vector<float>> s(static_cast<std::size_t>(channels));
    for (auto& c : s)
        for (std::int32_t i = 0; i < frames; ++i) c.push_back(noise());
    return s;
}

// True when every output sample is finite, and also when the block has no outputs.
bool finite(const testhost::BlockResult& r) {
    for (const auto& c : r.outputs)
        for (float v : c)
            if (!isFinite(v)) return false;
    return true;
}

float largestDifference(const std::vector<std::vector<float>>& a, const std::vector<std::vector<float>>& b) {
    // A different channel count or length returns INFINITY, which fails both the exact and the
    // tolerance comparisons of the callers.
    if (a.size() != b.size()) return INFINITY;
    float largest = 0.0f;
    for (std::size_t c = 0; c < a.size(); ++c) {
        if (a[c].size() != b[c].size()) return INFINITY;
        for (std::size_t i = 0; i < a[c].size(); ++i) {
            const float d = std::fabs(a[c][i] - b[c][i]);
            // Written as !(d <= largest) so a NaN difference also replaces the running value.
            if (!(d <= largest)) largest = d;
        }
    }
    return largest;
}

// Opens the plug-in and sets rate and block size but never turns mains on before processing 512
// frames; guard damage is reported ahead of non-finite output.
Outcome processBeforeResume(const std::string& lib) {
    Plugin p(lib, false);
    if (!p.ready()) return fail(p.error());
    p.host.dispatch(effOpen);
    p.host.dispatch(effSetSampleRate, 0, 0, nullptr, 44100.0f);
    p.host.dispatch(effSetBlockSize, 0, 512);
    auto r = p.host.runBlock(ProcessMode::Replacing, noiseSignal(p.numInputs(), 512, 1), 512);
    if (!r.guardsIntact) return fail("wrote outside its buffers");
    return finite(r) ? pass() : fail("non-finite output without mains on");
}

Outcome emptyBlocks(const std::string& lib) {
    Plugin p(lib);
    if (!p.ready()) return fail(p.error());
    // Each mode gets a 0-frame block with no input channels at all.
    for (ProcessMode mode : {ProcessMode::Replacing, ProcessMode::Accumulating, ProcessMode::InPlace}) {
        auto r = p.host.runBlock(mode, {}, 0);
        if (!r.guardsIntact) return fail("a 0-frame block wrote into the buffers' guards");
    }
    p.processReplacing(-1);  // nonsense from a host; must not touch anything
    // One ordinary 64-frame block afterwards shows whether the empty and negative calls left the
    // instance working.
    auto r = p.host.runBlock(ProcessMode::Replacing, noiseSignal(p.numInputs(), 64, 2), 64);
    return finite(r) && r.guardsIntact ? pass() : fail("broken after 0-frame blocks");
}

Outcome smallAndOddBlocks(const std::string& lib) {
    Plugin p(lib);
    if (!p.ready()) return fail(p.error());
    for (ProcessMode mode : {ProcessMode::Replacing, ProcessMode::Accumulating, ProcessMode::InPlace}) {
        // One instance runs every size in every mode in a row, so state carries across blocks; the
        // seed equals the frame count, so each size gets its own noise.
        for (std::int32_t frames : {1, 2, 3, 4, 5, 7, 33, 127, 511}) {
            auto r = p.host.runBlock(mode, noiseSignal(p.numInputs(), frames, frames), frames);
            if (!r.guardsIntact) return fail("wrote outside a block of " + std::to_string(frames));
            if (!finite(r)) return fail("non-finite output in a block of " + std::to_string(frames));
        }
    }
    return pass();
}

Outcome blocksLargerThanAnnounced(const std::string& lib) {
    // The instance is set up with a block size of 32, and blocks of up to 8192 frames are then
    // passed.
    Plugin p(lib, true, 44100.0f, 32);
    if (!p.ready()) return fail(p.error());
    for (std::int32_t frames : {33, 1024, 8192}) {
        auto r = p.host.runBlock(ProcessMode::Replacing, noiseSignal(p.numInputs(), frames, 4), frames);
        if (!r.guardsIntact) return fail("wrote outside a block of " + std::to_string(frames) + " (announced 32)");
        if (!finite(r)) return fail("non-finite output");
    }
    return pass();
}

// The same signal through separate, in-place and unaligned buffers of three instances.
Outcome bufferLayoutsSoundAlike(const std::string& lib) {
    constexpr std::int32_t kFrames = 1000;
    // Three fresh instances, so no state carries from one layout's run to the next.
    Plugin separate(lib), inPlace(lib), unaligned(lib);
    if (!separate.ready()) return fail(separate.error());
    const auto signal = noiseSignal(separate.numInputs(), kFrames, 5);
    const auto a = separate.host.runBlock(ProcessMode::Replacing, signal, kFrames);
    const auto b = inPlace.host.runBlock(ProcessMode::InPlace, signal, kFrames);
    // Channels one float past a 16-byte boundary, as hosts that split blocks pass them.
    const std::size_t numIn = signal.size(), numOut = static_cast<std::size_t>(unaligned.numOutputs());
    // Each channel takes kFrames + 8 floats, 4032 bytes and so a multiple of 16, starting one
    // float into storage, so every channel keeps the same offset; with two inputs and two outputs
    // the channels begin at floats 1, 1009, 2017 and 3025 of 4040.
    std::vector<float> storage((numIn + numOut) * (kFrames + 8) + 8, 0.0f);
    std::vector<float*> in(numIn), out(numOut);
    for (std::size_t c = 0; c < numIn; ++c) {
        in[c] = storage.data() + 1 + c * (kFrames + 8);
        std::memcpy(in[c], signal[c].data(), kFrames * sizeof(float));
    }
    for (std::size_t c = 0; c < numOut; ++c) out[c] = storage.data() + 1 + (numIn + c) * (kFrames + 8);
    // Called directly rather than through runBlock, so this run has no guard samples and its
    // output is read straight from storage; an empty channel list goes in as a null array.
    unaligned.effect->processReplacing(unaligned.effect, numIn ? in.data() : nullptr, numOut ? out.data() : nullptr,
                                       kFrames);
    std::vector<std::vector<float>> c(numOut);
    for (std::size_t k = 0; k < numOut; ++k) c[k].assign(out[k], out[k] + kFrames);
    // Both other layouts must match the separate buffers exactly.
    if (largestDifference(a.outputs, b.outputs) != 0.0f) return fail("in-place output differs from separate buffers");
    if (largestDifference(a.outputs, c) != 0.0f) return fail("unaligned buffers give another output");
    return pass();
}

// One block of 2048 frames against the same frames in blocks split at odd places.
Outcome splitBlocksEqualOneBlock(const std::string& lib) {
    constexpr std::int32_t kFrames = 2048;
    Plugin whole(lib), split(lib);
    if (!whole.ready()) return fail(whole.error());
    const auto signal = noiseSignal(whole.numInputs(), kFrames, 6);
    const auto a = whole.host.runBlock(ProcessMode::Replacing, signal, kFrames);
    std::vector<std::vector<float>> b(static_cast<std::size_t>(split.numOutputs()));
    // The cuts add up to 1 + 17 + 300 + 3 + 511 + 1 + 1024 + 191 = 2048, which must equal kFrames,
    // or assign would read past the end of the signal.
    const std::int32_t cuts[] = {1, 17, 300, 3, 511, 1, 1024, 191};
    std::int32_t start = 0;
    for (std::int32_t len : cuts) {
        std::vector<std::vector<float>> part(signal.size());
        for (std::size_t c = 0; c < signal.size(); ++c)
            part[c].assign(signal[c].begin() + start, signal[c].begin() + start + len);
        const auto r = split.host.runBlock(ProcessMode::Replacing, part, len);
        // Each part's output is appended per channel, rebuilding 2048 frames to set against the
        // single block.
        for (std::size_t c = 0; c < b.size(); ++c) b[c].insert(b[c].end(), r.outputs[c].begin(), r.outputs[c].end());
        start += len;
    }
    const float d = largestDifference(a.outputs, b);
    // Up to 1e-6 is allowed; the pass note tells whether the results were identical.
    if (d > 1e-6f) return fail("split blocks differ by up to " + std::to_string(d));
    return pass(d == 0.0f ? "identical" : "within " + std::to_string(d));
}

// process adds to what the outputs hold exactly what processReplacing writes. A process
// that overwrites like processReplacing (some older designs do) passes with a note, and
// fails only under --strict.
Outcome accumulatingAddsTheReplacingOutput(const std::string& lib) {
    constexpr std::int32_t kFrames = 1000;
    // kStart is given to the accumulating run and subtracted from its outputs below: if
    // processReplacing writes 0.1, process should leave 0.35, which becomes 0.1 again.
    constexpr float kStart = 0.25f;
    Plugin replacing(lib), adding(lib);
    if (!replacing.ready()) return fail(replacing.error());
    const auto signal = noiseSignal(replacing.numInputs(), kFrames, 8);
    const auto a = replacing.host.runBlock(ProcessMode::Replacing, signal, kFrames);
    auto b = adding.host.runBlock(ProcessMode::Accumulating, signal, kFrames, kStart);
    if (!b.guardsIntact) return fail("process wrote outside its buffers");
    // Output exactly equal to processReplacing despite the kStart passed in means process
    // overwrote what the outputs held.
    if (largestDifference(a.outputs, b.outputs) == 0.0f) {
        const char* note = "process overwrites its outputs instead of adding to them";
        return options().strict ? fail(note) : pass(note);
    }
    for (auto& c : b.outputs)
        for (float& v : c) v -= kStart;
    const float d = largestDifference(a.outputs, b.outputs);
    if (d > 1e-5f) return fail("process differs from processReplacing plus the old output by " + std::to_string(d));
    return pass();
}

// Hosts call back into the plug-in from inside its callbacks: a parameter read inside the
// automation callback, editor idle inside the display update.
Outcome reentrantHostCallbacks(const std::string& lib) {
    Plugin p(lib);
    if (!p.ready()) return fail(p.error());
    int reentered = 0;
    // The hook runs on each host call; it answers automation with a parameter read, and a display
    // update with editor idle and a program-name read, counting each.
    p.host.onCall = [&](const testhost::HostCall& call) {
        if (call.opcode == audioMasterAutomate) {
            p.host.getParameter(call.index);
            ++reentered;
        } else if (call.opcode == audioMasterUpdateDisplay) {
            p.host.dispatch(effEditIdle);
            char text[256];
            p.host.dispatch(effGetProgramName, 0, 0, text);
            ++reentered;
        }
    };
    Noise noise, values(47, 0.5f);
    for (int b = 0; b < 64; ++b) {
        // Every parameter gets a new value each block and, with more than one program, the program
        // cycles through b % numPrograms, so the 64 blocks mix parameter and program changes with
        // processing.
        for (std::int32_t i = 0; i < p.effect->numParams; ++i) p.host.setParameter(i, values() + 0.5f);
        if (p.effect->numPrograms > 1) p.host.dispatch(effSetProgram, 0, b % p.effect->numPrograms);
        p.fillInputs(256, noise);
        p.processReplacing(256);
        if (!p.outputsFinite(256)) return fail("non-finite output");
    }
    // The hook is cleared at the end, as it captures p and reentered by reference.
    p.host.onCall = nullptr;
    return pass(std::to_string(reentered) + " calls back from inside callbacks");
}

Outcome noInputArray(const std::string& lib) {
    Plugin p(lib);
    if (!p.ready()) return fail(p.error());
    // Only plug-ins without inputs are tested.
    if (p.numInputs() != 0) return notApplicable("the plug-in has inputs");
    p.processReplacing(64);  // Plugin passes a null input array when there are no inputs
    return p.outputsFinite(64) ? pass() : fail("non-finite output");
}

}  // namespace

void addBufferChecks(std::vector<Check>& checks) {
    // Registers the nine checks of group 2 under their names.
    addGroup(checks, 2, {{"process before mains on", processBeforeResume}, {"0-frame blocks", emptyBlocks},
                         {"blocks of 1 to 5 and odd sizes, guard samples", smallAndOddBlocks},
                         {"blocks larger than announced", blocksLargerThanAnnounced},
                         {"in-place, separate and unaligned buffers alike", bufferLayoutsSoundAlike},
                         {"a block split anywhere equals one block", splitBlocksEqualOneBlock},
                         {"process adds what processReplacing writes", accumulatingAddsTheReplacingOutput},
                         {"calls back into the plug-in from inside host callbacks", reentrantHostCallbacks},
                         {"null input array for a plug-in without inputs", noInputArray}});
}

}  // namespace validate
