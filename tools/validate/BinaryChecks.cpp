// Group 10: what the library exports, the record it returns, and two libraries or two
// copies of one in one process.
#include <chrono>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "Check.h"
#include "ExportTable.h"
#include "Options.h"
#include "Plugin.h"

namespace validate {

namespace {

// Frames per block in render; its eight blocks make 4096 frames per output channel.
constexpr std::int32_t kFrames = 512;

Outcome onlyTwoExports(const std::string& lib) {
    std::vector<std::string> names;
    std::string error;
    if (!readExports(lib, names, error)) return fail(error);
    bool hasMain = false, hasEntry = false;
    std::string extra;
    // Names other than the two entry points are joined for the message while it is under 200
    // characters, so the last one added may carry it past that.
    for (const auto& n : names) {
        if (n == "main")
            hasMain = true;
        else if (n == "VSTPluginMain")
            hasEntry = true;
        else if (extra.size() < 200)
            extra += (extra.empty() ? "" : ", ") + n;
    }
    // A missing VSTPluginMain is reported before a missing main, and both before any extra export.
    if (!hasEntry) return fail("VSTPluginMain is not exported");
    if (!hasMain) return fail("the legacy main is not exported");
    if (!extra.empty()) return fail("exports more: " + extra);
    return pass();
}

// The record's layout as hosts of this pointer size read it.
Outcome recordLayout(const std::string& lib) {
    // wide picks the 64-bit column of expected offsets when this tool is built with 8-byte
    // pointers, the 32-bit column otherwise.
    const bool wide = sizeof(void*) == 8;
    struct Field {
        const char* name;
        std::size_t offset, expected;
    } fields[] = {
        {"dispatcher", offsetof(AEffect, dispatcher), wide ? 8u : 4u},
        {"numPrograms", offsetof(AEffect, numPrograms), wide ? 40u : 20u},
        {"flags", offsetof(AEffect, flags), wide ? 56u : 36u},
        {"resvd1", offsetof(AEffect, resvd1), wide ? 64u : 40u},
        {"object", offsetof(AEffect, object), wide ? 96u : 64u},
        {"uniqueID", offsetof(AEffect, uniqueID), wide ? 112u : 72u},
        {"processReplacing", offsetof(AEffect, processReplacing), wide ? 120u : 80u},
        {"size", sizeof(AEffect), wide ? 192u : 144u},
    };
    // This compares the AEffect declaration the tool itself is built with, before any library is
    // loaded; the library's own record is checked below.
    for (const auto& f : fields)
        if (f.offset != f.expected)
            return fail(std::string("this build's record puts ") + f.name + " at " + std::to_string(f.offset));
    Plugin p(lib, false);
    if (!p.ready()) return fail(p.error());
    const AEffect* e = p.effect;
    if (!e->dispatcher || !e->setParameter || !e->getParameter || !e->process)
        return fail("a function pointer is null");
    // processReplacing is required only when effFlagsCanReplacing is set.
    if ((e->flags & effFlagsCanReplacing) && !e->processReplacing) return fail("replacing flagged but missing");
    if (e->numInputs < 0 || e->numOutputs < 0 || e->numInputs > 256 || e->numOutputs > 256)
        return fail("channel counts " + std::to_string(e->numInputs) + "/" + std::to_string(e->numOutputs));
    if (e->numParams < 0 || e->numPrograms < 0) return fail("negative parameter or program count");
    if (e->resvd1 || e->resvd2) return fail("reserved fields are not zero");
    // The bytes checked start one pointer size past the beginning of future.
    const unsigned char* reserved = reinterpret_cast<const unsigned char*>(e->future) + sizeof(void*);
    for (std::size_t i = 0; i < 56; ++i)
        if (reserved[i]) return fail("the 56 reserved bytes at the end are not zero");
    return pass(wide ? "64-bit layout" : "32-bit layout");
}

// Each block appends every output channel's 512 frames in turn, giving block 0 channel 0, block 0
// channel 1 and so on; the same seed gives the same input, so two results can be compared exactly.
std::vector<float> render(Plugin& p, std::uint32_t seed) {
    Noise noise(seed);
    std::vector<float> all;
    for (int b = 0; b < 8; ++b) {
        p.fillInputs(kFrames, noise);
        p.processReplacing(kFrames);
        for (const auto& c : p.out) all.insert(all.end(), c.begin(), c.begin() + kFrames);
    }
    return all;
}

// A second copy of the library in a folder of its own, with the files it finds beside
// itself (the rig decoder's test tone). Removed again when the check ends.
class LibraryCopy {
public:
    // The folder name carries the steady clock count; path_ stays empty when the folder cannot be
    // made or the library cannot be copied, which callers test, and the test tone is copied when
    // present with its errors ignored.
    explicit LibraryCopy(const std::string& lib) {
        namespace fs = std::filesystem;
        std::error_code ec;
        const fs::path source(lib);
        folder_ = fs::temp_directory_path(ec) /
                  ("orva-validate-" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
        if (ec || !fs::create_directories(folder_, ec)) return;
        path_ = (folder_ / source.filename()).string();
        if (!fs::copy_file(source, path_, ec)) path_.clear();
        const fs::path tone = source.parent_path() / "testtone.wav";
        if (fs::exists(tone, ec)) fs::copy_file(tone, folder_ / "testtone.wav", ec);
    }
    // Removes the folder with everything in it even when the copy failed, as folder_ is set before
    // creation is tried.
    ~LibraryCopy() {
        std::error_code ec;
        if (!folder_.empty()) std::filesystem::remove_all(folder_, ec);
    }
    const std::string& path() const { return path_; }

private:
    std::filesystem::path folder_;
    std::string path_;
};

Outcome twoCopiesInOneProcess(const std::string& lib) {
    std::vector<float> alone, first, second;
    {
        // The lone instance lives in its own scope, so it is destroyed before the two copies are
        // loaded.
        Plugin only(lib);
        if (!only.ready()) return fail(only.error());
        alone = render(only, 41);
    }
    const LibraryCopy copy(lib);
    if (copy.path().empty()) return skip("cannot write a copy into the temporary folder");
    Plugin a(lib), b(copy.path());
    if (!b.ready()) return fail("the copy: " + b.error());
    first = render(a, 41);
    second = render(b, 41);
    // Both copies must match the lone instance sample for sample, with no tolerance.
    if (first != alone || second != alone) return fail("two copies in one process sound different from one alone");
    return pass();
}

Outcome twoDeliverablesInOneProcess(const std::string& lib) {
    const auto libraries = libraryList();
    std::string other;
    // The other library is the one after lib in the list, wrapping round: with x, y, z and lib z
    // it is x.
    for (std::size_t i = 0; i < libraries.size(); ++i)
        if (libraries[i] == lib) other = libraries[(i + 1) % libraries.size()];
    if (other.empty() || other == lib) return notApplicable("only one library named");
    std::vector<float> alone;
    {
        Plugin only(lib);
        if (!only.ready()) return fail(only.error());
        alone = render(only, 43);
    }
    // The other library is loaded first and run first on its own seed, so whatever it leaves in
    // the process is in place when lib renders again.
    Plugin b(other), a(lib);
    if (!a.ready() || !b.ready()) return fail("cannot load both");
    render(b, 44);
    if (render(a, 43) != alone) return fail("sounds different with " + other + " loaded");
    // With no slash or backslash, find_last_of gives npos and npos + 1 is 0, so the whole name is
    // shown.
    return pass("with " + other.substr(other.find_last_of("/\\") + 1));
}

}  // namespace

// Registers the four checks of group 10 under their names.
void addBinaryChecks(std::vector<Check>& checks) {
    addGroup(checks, 10, {{"only main and VSTPluginMain exported", onlyTwoExports},
                          {"record layout and fields", recordLayout},
                          {"two copies in one process", twoCopiesInOneProcess},
                          {"two deliverables in one process", twoDeliverablesInOneProcess}});
}

}  // namespace validate
