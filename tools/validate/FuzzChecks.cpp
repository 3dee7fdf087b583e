// Group 5: the dispatcher under every opcode with empty pointers, zeroed buffers and random
// arguments, and canDo with strange strings. The instance must still process afterwards.
#include <climits>
#include <string>

#include "Check.h"
#include "Plugin.h"

namespace validate {

namespace {

// Frames in the single block that stillWorks plays after the fuzzing.
constexpr std::int32_t kFrames = 256;
// Size of the argument buffer handed as `ptr`. effSetChunk byte counts are reduced below this
// size, so a chunk length never reaches past the buffer's end.
constexpr std::size_t kBufferBytes = 64 * 1024;
constexpr std::int32_t kGetSpeakerArrangement = 69;  // a later opcode whose value is a pointer too

// Opcodes left out: effClose ends the instance and effEditOpen opens a window (group 9).
bool leftOut(std::int32_t opcode) { return opcode == effClose || opcode == effEditOpen; }

// Opcodes whose `value` is a pointer (speaker arrangements) or a byte count of `ptr`.
std::intptr_t valueFor(std::int32_t opcode, std::intptr_t random, void* buffer) {
    // Both speaker-arrangement opcodes get the buffer's address in `value`. Each pointer the
    // plug-in may follow therefore lands in the same 64 KiB of host memory as `ptr`.
    if (opcode == effSetSpeakerArrangement || opcode == kGetSpeakerArrangement)
        return reinterpret_cast<std::intptr_t>(buffer);
    // The cast to unsigned keeps the remainder non-negative. A random value of -1 becomes 65535,
    // and the 0 that everyOpcodeZeroed passes stays 0.
    if (opcode == effSetChunk) return static_cast<std::intptr_t>(static_cast<std::uintptr_t>(random) % kBufferBytes);
    return random;
}

// The fuzzed opcodes may have changed the rate or block size, or suspended the instance. All three
// are set again, and then one block of noise decides the outcome. A crash or hang before this
// point fails the check through its own process.
Outcome stillWorks(Plugin& p, const std::string& what) {
    p.host.dispatch(effSetSampleRate, 0, 0, nullptr, 44100.0f);
    p.host.dispatch(effSetBlockSize, 0, kFrames);
    p.host.dispatch(effMainsChanged, 0, 1);
    Noise noise;
    p.fillInputs(kFrames, noise);
    p.processReplacing(kFrames);
    return p.outputsFinite(kFrames) ? pass(what) : fail("non-finite output after " + what);
}

Outcome everyOpcodeNull(const std::string& lib) {
    Plugin p(lib);
    if (!p.ready()) return fail(p.error());
    // Opcodes 0 to 200 are called in order, once each, with index, value and opt all zero.
    for (std::int32_t op = 0; op <= 200; ++op)
        if (!leftOut(op)) p.host.dispatch(op, 0, 0, nullptr, 0.0f);
    return stillWorks(p, "opcodes 0..200 with null pointers");
}

Outcome everyOpcodeZeroed(const std::string& lib) {
    Plugin p(lib);
    if (!p.ready()) return fail(p.error());
    std::vector<unsigned char> buffer(kBufferBytes, 0);
    for (std::int32_t op = 0; op <= 200; ++op)
        if (!leftOut(op)) {
            // The buffer is zeroed again before each opcode, so bytes one call wrote never reach
            // the next call.
            std::fill(buffer.begin(), buffer.end(), 0);
            p.host.dispatch(op, 0, valueFor(op, 0, buffer.data()), buffer.data(), 0.0f);
        }
    return stillWorks(p, "opcodes 0..200 with zeroed buffers");
}

Outcome randomCalls(const std::string& lib) {
    Plugin p(lib);
    if (!p.ready()) return fail(p.error());
    std::vector<unsigned char> buffer(kBufferBytes, 0);
    Noise random(17);
    std::mt19937& engine = random.engine();
    for (int i = 0; i < 5000; ++i) {
        // The remainder spreads opcodes over 0..2000, ten times the range of the two sweeps above.
        const auto op = static_cast<std::int32_t>(engine() % 2001);
        if (leftOut(op)) continue;
        // Only the first 1 KiB is cleared on each call. The rest of the buffer keeps whatever
        // earlier calls wrote.
        std::fill(buffer.begin(), buffer.begin() + 1024, 0);
        const auto index = static_cast<std::int32_t>(engine());
        const auto value = static_cast<std::intptr_t>(static_cast<std::int32_t>(engine()));
        // A random 32-bit integer divided by 65536 gives opt roughly between -32768 and 32768.
        const float opt = static_cast<float>(static_cast<std::int32_t>(engine())) / 65536.0f;
        // About a quarter of the calls keep the full random index. The rest reduce it by remainder
        // to a small index in -63..63.
        p.host.dispatch(op, index % 4 == 0 ? index : index % 64, valueFor(op, value, buffer.data()), buffer.data(),
                        opt);
    }
    return stillWorks(p, "5000 random calls to opcodes 0..2000");
}

Outcome strangeCanDo(const std::string& lib) {
    Plugin p(lib);
    if (!p.ready()) return fail(p.error());
    // There are five fixed texts: an empty one, one of 10000 characters, and canDo names spoiled
    // by a newline, a trailing space or a change of case. The 200 random texts follow, 205 in all.
    std::vector<std::string> texts = {"", std::string(10000, 'x'), "receiveVstEvents\n", "bypass ", "BYPASS"};
    Noise random(19);
    for (int i = 0; i < 200; ++i) {
        std::string s;
        const auto len = random.engine()() % 300;
        // Random lengths are 0..299 and bytes are 1..255, so no text holds a NUL before the one
        // std::string keeps after its end.
        for (unsigned k = 0; k < len; ++k) s += static_cast<char>(1 + random.engine()() % 255);
        texts.push_back(s);
    }
    for (auto& t : texts) {
        const auto answer = p.host.dispatch(effCanDo, 0, 0, &t[0]);
        // Any answer outside -1..1 fails at once, before the remaining texts are tried.
        if (answer < -1 || answer > 1) return fail("canDo answered " + std::to_string(answer) + " (not -1, 0 or 1)");
    }
    // A null text is sent last. Its answer is not checked; only the playback in stillWorks
    // afterwards counts.
    p.host.dispatch(effCanDo, 0, 0, nullptr);
    return stillWorks(p, "205 strings and a null pointer");
}

}  // namespace

// Registers the four fuzz checks as group 5, in the order listed.
void addFuzzChecks(std::vector<Check>& checks) {
    addGroup(checks, 5, {{"every opcode 0..200 with null pointers", everyOpcodeNull},
                         {"every opcode 0..200 with zeroed buffers", everyOpcodeZeroed},
                         {"random calls to opcodes up to 2000", randomCalls},
                         {"long and random canDo strings", strangeCanDo}});
}

}  // namespace validate
