// Group 3: numbers hosts and upstream plug-ins deliver: noise, impulses, denormals, huge
// values, NaN and Inf bursts, sample rates from 8 kHz to 384 kHz and absurd ones.
#include <cmath>
#include <limits>

#include "Check.h"
#include "Plugin.h"

namespace validate {

namespace {

// At 512 frames per block, kRecoveryBlocks blocks come to 16 x 512 = 8192 frames.
constexpr std::int32_t kFrames = 512;
constexpr int kRecoveryBlocks = 16;  // 8192 frames to be finite again after bad input

// Plays `blocks` blocks of the given source; false when a finite input gave a non-finite
// output.
template <typename Source>
bool staysFinite(Plugin& p, int blocks, Source source) {
    // Stops at the first block whose output is not finite; later blocks are not played.
    for (int b = 0; b < blocks; ++b) {
        p.fillInputs(kFrames, source);
        p.processReplacing(kFrames);
        if (!p.outputsFinite(kFrames)) return false;
    }
    return true;
}

Outcome finiteInputs(const std::string& lib) {
    // Each signal pairs a name with a step function that advances its own counter n. Impulses give
    // 1 once every 1000 calls. Denormals alternate ±1e-40, which is below the smallest normal
    // float. The 1e30 signal is positive two calls in three. The square flips sign every 50 calls.
    struct Signal {
        const char* name;
        float (*next)(std::uint32_t& n);
    } signals[] = {
        {"noise",
         [](std::uint32_t& n) {
             // Advances n and keeps its top 24 bits. 0..16777215 divided by 8388608 gives 0..2, so
             // the sample runs from -1 to just below 1.
             return static_cast<float>((n = n * 1664525u + 1013904223u) >> 8) / 8388608.0f - 1.0f;
         }},
        {"impulses", [](std::uint32_t& n) { return (n++ % 1000) == 0 ? 1.0f : 0.0f; }},
        {"denormals", [](std::uint32_t& n) { return (n++ % 2 ? 1.0f : -1.0f) * 1e-40f; }},
        {"+-1e30", [](std::uint32_t& n) { return (n++ % 3 ? 1e30f : -1e30f); }},
        {"full-scale square", [](std::uint32_t& n) { return (n++ / 50) % 2 ? 1.0f : -1.0f; }},
    };
    // Each signal gets a fresh instance with its counter reset to 1, so no state carries from one
    // signal to the next. Each signal plays 20 blocks.
    for (const auto& s : signals) {
        Plugin p(lib);
        if (!p.ready()) return fail(p.error());
        std::uint32_t state = 1;
        if (!staysFinite(p, 20, [&] { return s.next(state); }))
            return fail(std::string("non-finite output from finite input: ") + s.name);
    }
    return pass("noise, impulses, denormals, +-1e30, square");
}

Outcome recoversFromBadSamples(const std::string& lib) {
    const float bad[] = {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                         -std::numeric_limits<float>::infinity()};
    const char* names[] = {"NaN", "+Inf", "-Inf"};
    for (int k = 0; k < 3; ++k) {
        for (int burst : {1, 100}) {
            Plugin p(lib);
            if (!p.ready()) return fail(p.error());
            // Two warm-up blocks of seed-9 noise come first; their result is not judged.
            Noise noise(9);
            staysFinite(p, 2, noise);
            int n = 0;
            // The counter makes the first `burst` of every 512 source calls the bad value and the
            // rest noise. For example, a burst of 100 NaN is followed by 412 noise samples.
            p.fillInputs(kFrames, [&] { return (n++ % kFrames) < burst ? bad[k] : noise(); });
            p.processReplacing(kFrames);
            bool recovered = false;
            // Up to 16 clean blocks may pass before output must be finite again. The first finite
            // block ends the wait.
            for (int b = 0; b < kRecoveryBlocks && !recovered; ++b) {
                p.fillInputs(kFrames, noise);
                p.processReplacing(kFrames);
                recovered = p.outputsFinite(kFrames);
            }
            // After recovery, four more blocks must stay finite, so output that falls back to
            // non-finite values still fails.
            if (!recovered || !staysFinite(p, 4, noise))
                return fail(std::string("output still not finite 8192 frames after a burst of ") +
                            std::to_string(burst) + " " + names[k]);
        }
    }
    return pass();
}

Outcome ratesWithRandomParameters(const std::string& lib) {
    const float rates[] = {8000.0f,  11025.0f, 16000.0f, 22050.0f,  32000.0f,  44100.0f,
                           48000.0f, 88200.0f, 96000.0f, 176400.0f, 192000.0f, 384000.0f};
    // One generator, seeded 21, serves every rate. Parameter values therefore continue from one
    // rate to the next and repeat from run to run.
    Noise values(21, 0.5f);
    for (float rate : rates) {
        Plugin p(lib, true, rate);
        if (!p.ready()) return fail(p.error());
        // The input seed is the rate truncated, for example 44100, so each rate hears its own
        // fixed noise.
        Noise noise(static_cast<std::uint32_t>(rate));
        for (int setting = 0; setting < 6; ++setting) {
            std::string chosen;
            // Every parameter gets a new value for each setting. `chosen` lists them all in index
            // order for the failure message.
            for (std::int32_t i = 0; i < p.effect->numParams; ++i) {
                const float v = values() + 0.5f;
                p.host.setParameter(i, v);
                chosen += " " + std::to_string(v);
            }
            // Six settings of 8 blocks each make 48 blocks per rate, with a fresh instance at each
            // of the 12 rates.
            if (!staysFinite(p, 8, noise))
                return fail("non-finite output at " + std::to_string(static_cast<int>(rate)) + " Hz with values" +
                            chosen);
        }
    }
    return pass("8 kHz to 384 kHz, 6 settings each");
}

Outcome absurdRates(const std::string& lib) {
    const float rates[] = {
        0.0f, -44100.0f, 1.0f, 1e9f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()};
    for (float rate : rates) {
        Plugin p(lib, true, rate);
        if (!p.ready()) return fail(p.error());
        Noise noise;
        staysFinite(p, 4, noise);  // only survival counts here
        // The rate goes back to 44.1 kHz, followed by mains off then on. After that, all 16 blocks
        // (8192 frames) must be finite.
        p.host.dispatch(effSetSampleRate, 0, 0, nullptr, 44100.0f);
        p.host.dispatch(effMainsChanged, 0, 0);
        p.host.dispatch(effMainsChanged, 0, 1);
        if (!staysFinite(p, 16, noise)) return fail("not finite again at 44.1 kHz after rate " + std::to_string(rate));
    }
    return pass("0, negative, 1 Hz, 1 GHz, NaN, Inf");
}

}  // namespace

// Registers the four number checks as group 3.
void addNumberChecks(std::vector<Check>& checks) {
    addGroup(checks, 3, {{"finite input gives finite output", finiteInputs},
                         {"finite again after NaN and Inf bursts", recoversFromBadSamples},
                         {"8 kHz to 384 kHz with random parameters", ratesWithRandomParameters},
                         {"0, negative and absurd rates", absurdRates}});
}

}  // namespace validate
