// Group 4: parameters and programs as careless hosts use them: indices outside the range,
// values outside 0 to 1, every text opcode into guarded buffers, many program changes.
#include <climits>
#include <limits>

#include "Check.h"
#include "Options.h"
#include "Plugin.h"

namespace validate {

namespace {

// Frames in each block this group plays.
constexpr std::int32_t kFrames = 512;
constexpr std::size_t kProgramNameChars = 23;  // 24 bytes with the NUL
// What the interface documents for parameter texts, and what hosts give in practice.
constexpr std::size_t kParamTextChars = 8;
// This is 64 bytes with the NUL. indicesOutsideTheRange and valuesOutsideTheRange always read with
// this larger limit, because there only a write past the guard is judged.
constexpr std::size_t kHostParamTextChars = 63;

// With the strict option, parameter texts must fit in 8 characters; otherwise in 63.
std::size_t paramTextLimit() { return options().strict ? kParamTextChars : kHostParamTextChars; }

Outcome indicesOutsideTheRange(const std::string& lib) {
    Plugin p(lib);
    if (!p.ready()) return fail(p.error());
    const std::int32_t n = p.effect->numParams;
    // The indices are just below the range, at its end, just past it, and both integer extremes.
    // Each one is set to 0.5, read back, then named, labelled and displayed.
    for (std::int32_t index : {-1, n, n + 1, INT_MAX, INT_MIN}) {
        p.host.setParameter(index, 0.5f);
        const float v = p.host.getParameter(index);
        // A read at an out-of-range index may return any value, but NaN or Inf fails.
        if (!isFinite(v)) return fail("getParameter(" + std::to_string(index) + ") is not finite");
        for (std::int32_t op : {effGetParamName, effGetParamLabel, effGetParamDisplay}) {
            if (p.host.readText(op, index, kHostParamTextChars).overrun)
                return fail("text opcode " + std::to_string(op) + " wrote past 64 bytes at index " +
                            std::to_string(index));
        }
    }
    // After all five indices, one block of noise must still give finite output.
    Noise noise;
    p.fillInputs(kFrames, noise);
    p.processReplacing(kFrames);
    return p.outputsFinite(kFrames) ? pass() : fail("non-finite output afterwards");
}

Outcome valuesOutsideTheRange(const std::string& lib) {
    Plugin p(lib);
    if (!p.ready()) return fail(p.error());
    const std::int32_t n = p.effect->numParams;
    std::vector<float> saved;
    // The current values are saved first, so each odd value can be undone before recovery is
    // judged.
    for (std::int32_t i = 0; i < n; ++i) saved.push_back(p.host.getParameter(i));
    const float odd[] = {-1.0f,
                         2.0f,
                         1e30f,
                         -1e30f,
                         std::numeric_limits<float>::quiet_NaN(),
                         std::numeric_limits<float>::infinity(),
                         -std::numeric_limits<float>::infinity()};
    Noise noise;
    for (float v : odd) {
        for (std::int32_t i = 0; i < n; ++i) p.host.setParameter(i, v);
        // The display results are ignored. These calls only make the plug-in format odd values,
        // and a crash there fails the check.
        for (std::int32_t i = 0; i < n; ++i) p.host.readText(effGetParamDisplay, i, kHostParamTextChars);
        p.fillInputs(kFrames, noise);
        // One block is played with the odd values in place; its output is not judged.
        p.processReplacing(kFrames);
        for (std::int32_t i = 0; i < n; ++i) p.host.setParameter(i, saved[static_cast<std::size_t>(i)]);
        bool recovered = false;
        // After the saved values return, output gets up to 16 blocks (8192 frames) to become
        // finite again.
        for (int b = 0; b < 16 && !recovered; ++b) {
            p.fillInputs(kFrames, noise);
            p.processReplacing(kFrames);
            recovered = p.outputsFinite(kFrames);
        }
        if (!recovered) return fail("output not finite again after every parameter was " + std::to_string(v));
    }
    return pass();
}

Outcome textsFitTheirBuffers(const std::string& lib) {
    Plugin p(lib);
    if (!p.ready()) return fail(p.error());
    struct Text {
        std::int32_t opcode;
        const char* what;
        std::size_t chars;
    };
    // All three parameter texts share one limit: 8 characters in strict mode, otherwise 63.
    const Text paramTexts[] = {{effGetParamName, "name", paramTextLimit()},
                               {effGetParamLabel, "label", paramTextLimit()},
                               {effGetParamDisplay, "display", paramTextLimit()}};
    for (std::int32_t i = 0; i < p.effect->numParams; ++i) {
        for (const auto& t : paramTexts) {
            const auto r = p.host.readText(t.opcode, i, t.chars);
            // A text fails when the plug-in wrote past the guard, or wrote something with no NUL
            // within the limit. An untouched buffer passes. For example, in strict mode a
            // 9-character display fails and an 8-character one passes.
            if (r.overrun || (!r.untouched && !r.terminated))
                return fail(std::string("parameter ") + std::to_string(i) + " " + t.what + " \"" + r.text +
                            "\" is longer than " + std::to_string(t.chars) + " characters");
        }
    }
    // Plug-in-wide texts are read with index 0. The limits are 31 characters for the effect name,
    // 63 for vendor and product, and 23 for the current program name.
    const Text plugTexts[] = {{effGetEffectName, "effect name", 31},
                              {effGetVendorString, "vendor", 63},
                              {effGetProductString, "product", 63},
                              {effGetProgramName, "program name", kProgramNameChars}};
    for (const auto& t : plugTexts) {
        const auto r = p.host.readText(t.opcode, 0, t.chars);
        if (r.overrun || (!r.untouched && !r.terminated))
            return fail(std::string(t.what) + " is longer than " + std::to_string(t.chars) + " characters");
    }
    // Every program's name is read by index, and each must fit in 23 characters plus its NUL.
    for (std::int32_t prog = 0; prog < p.effect->numPrograms; ++prog) {
        const auto r = p.host.readText(effGetProgramNameIndexed, prog, kProgramNameChars);
        if (r.overrun || (!r.untouched && !r.terminated))
            return fail("indexed program name " + std::to_string(prog) + " is longer than 24 bytes");
    }
    return pass(options().strict ? "parameter texts within 8 characters" : "parameter texts within 63 characters");
}

Outcome programNamesFit(const std::string& lib) {
    Plugin p(lib);
    if (!p.ready()) return fail(p.error());
    std::string longName(300, 'L');
    for (std::int32_t prog = 0; prog < p.effect->numPrograms; ++prog) {
        // Each program is selected first, so effGetProgramName below reads that program.
        p.host.dispatch(effSetProgram, 0, prog);
        // Odd programs are given a 300-character name, which the plug-in must shorten to fit 24
        // bytes.
        if (prog % 2) p.host.dispatch(effSetProgramName, 0, 0, &longName[0]);
        const auto r = p.host.readText(effGetProgramName, 0, kProgramNameChars);
        // This is stricter than textsFitTheirBuffers: here an untouched buffer fails too, since it
        // holds no written terminator.
        if (r.overrun || !r.terminated)
            return fail("program " + std::to_string(prog) + " name \"" + r.text + "\" exceeds 24 bytes");
    }
    // A host may hand a read-only or an empty name.
    static const char kConstantName[] = "Constant";
    // Neither of these two calls is judged; a crash on either one fails the check.
    p.host.dispatch(effSetProgramName, 0, 0, const_cast<char*>(kConstantName));
    char empty[] = "";
    p.host.dispatch(effSetProgramName, 0, 0, empty);
    return pass();
}

Outcome manyProgramChanges(const std::string& lib) {
    Plugin p(lib);
    if (!p.ready()) return fail(p.error());
    const std::int32_t programs = p.effect->numPrograms, params = p.effect->numParams;
    // Without programs there is nothing to select, so the check does not apply.
    if (programs <= 0) return notApplicable("no programs");
    Noise random(13, 0.5f);
    Noise noise;
    char name[] = "Edited";
    for (int i = 0; i < 1000; ++i) {
        // A draw plus 0.5, scaled by the count, picks a program, and the remainder keeps the index
        // below programs. For example, with 8 programs a draw of 0.3 gives (0.3 + 0.5) x 8 = 6.4,
        // so program 6.
        const auto prog = static_cast<std::int32_t>((random() + 0.5f) * programs) % programs;
        p.host.dispatch(effSetProgram, 0, prog);
        // On every one of the 1000 changes, the program just selected must be the one reported at
        // once.
        if (p.host.dispatch(effGetProgram) != prog)
            return fail("effGetProgram does not answer the program just selected (" + std::to_string(prog) + ")");
        if (params > 0)
            p.host.setParameter(static_cast<std::int32_t>((random() + 0.5f) * params) % params, random() + 0.5f);
        // Every 10th change renames the current program from a writable array. Every 50th plays a
        // checked block, 20 blocks in all.
        if (i % 10 == 0) p.host.dispatch(effSetProgramName, 0, 0, name);
        if (i % 50 == 0) {
            p.fillInputs(kFrames, noise);
            p.processReplacing(kFrames);
            if (!p.outputsFinite(kFrames)) return fail("non-finite output after program changes");
        }
    }
    // Three out-of-range selections follow. Afterwards the current program must still lie in
    // 0..programs-1, whichever one it is.
    for (std::int32_t prog : {-1, programs, INT_MAX}) p.host.dispatch(effSetProgram, 0, prog);
    const auto current = p.host.dispatch(effGetProgram);
    if (current < 0 || current >= programs) return fail("an out-of-range program was selected");
    return pass("1000 changes");
}

}  // namespace

// Registers the five parameter checks as group 4, in the order listed.
void addParameterChecks(std::vector<Check>& checks) {
    addGroup(checks, 4, {{"parameter indices -1, numParams, INT_MAX", indicesOutsideTheRange},
                         {"values outside 0..1, NaN, Inf, then sane again", valuesOutsideTheRange},
                         {"every text fits its buffer", textsFitTheirBuffers},
                         {"program names within 24 bytes", programNamesFit},
                         {"1000 program changes with edits", manyProgramChanges}});
}

}  // namespace validate
