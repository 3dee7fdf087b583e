#include "AutomationStorm.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <ostream>
#include <thread>

namespace storm {

namespace {

constexpr std::int32_t kBlockFrames = 32;
constexpr int kSettlePasses = 40;

// A value in [0, 1] in steps of 1/16 for one round, block and parameter.
float stormValue(int round, int block, std::int32_t index) {
    std::uint32_t state = std::uint32_t(round) * 2654435761u ^ std::uint32_t(block) * 40503u ^ std::uint32_t(index);
    state = state * 1664525u + 1013904223u;
    return float((state >> 16) % 17u) / 16.0f;
}

using Clock = std::chrono::steady_clock;

// How long an open and the first idle (which paints the new window) take here.
Clock::duration openingTime(const EditorWindow& window) {
    Clock::duration longest{};
    for (int i = 0; i < 3; ++i) {
        const auto start = Clock::now();
        window.open();
        window.idle();
        longest = std::max(longest, Clock::now() - start);
        window.close();
    }
    return longest;
}

bool moves(const EditorCase& editor, std::int32_t index) {
    return std::find(editor.stillParameters.begin(), editor.stillParameters.end(), index) ==
           editor.stillParameters.end();
}

void sleepBriefly() { std::this_thread::sleep_for(std::chrono::milliseconds(5)); }

// Idles until two captures in a row agree (a stale picture is settled too).
RasterImage settledCapture(const EditorWindow& window) {
    RasterImage last = window.capture();
    for (int pass = 0; pass < kSettlePasses; ++pass) {
        window.idle();
        sleepBriefly();
        RasterImage now = window.capture();
        if (now.pixels == last.pixels && !now.pixels.empty()) return now;
        last = std::move(now);
    }
    return last;
}

// Idles the freshly opened editor until it shows `picture`; false when it never does.
bool comesToShow(const EditorWindow& window, const RasterImage& picture) {
    for (int pass = 0; pass < kSettlePasses; ++pass) {
        window.idle();
        if (window.capture().pixels == picture.pixels) return true;
        sleepBriefly();
    }
    return false;
}

// Where two pictures of the same size differ, as "(left,top)-(right,bottom)".
std::string differenceBox(const RasterImage& a, const RasterImage& b) {
    if (a.width != b.width || a.height != b.height) return "sizes differ";
    int left = a.width, top = a.height, right = -1, bottom = -1;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x)
            if (a.at(x, y) != b.at(x, y)) {
                left = std::min(left, x);
                top = std::min(top, y);
                right = std::max(right, x);
                bottom = std::max(bottom, y);
            }
    if (right < 0) return "same";
    return "pixels differ in (" + std::to_string(left) + "," + std::to_string(top) + ")-(" + std::to_string(right) +
           "," + std::to_string(bottom) + ")";
}

}  // namespace

const std::vector<EditorCase>& editorCases() {
    static const std::vector<EditorCase> cases = {
        {"orva_panner_master_ui", {}}, {"orva_panner_effect_ui", {}}, {"orva_field_ui", {}},
        {"orva_zoom_ui", {}},          {"orva_decoder_ui", {}},       {"halvane", {4, 5}},
        {"orva_encoder", {}},          {"orva_rotator", {}},
    };
    return cases;
}

void PrintTo(const EditorCase& c, std::ostream* os) { *os << c.library; }

namespace {

// Opens the editor while the automation of one round plays, and idles it until that is over.
bool openDuringAutomation(testhost::TestHost& host, const EditorCase& editor, const EditorWindow& window, int round,
                          Clock::duration automationTime) {
    const std::int32_t params = host.effect()->numParams;
    std::atomic<bool> openStarted{false}, automationDone{false};
    std::thread audio([&] {
        while (!openStarted.load()) std::this_thread::yield();
        const auto end = Clock::now() + automationTime;
        for (int block = 0; Clock::now() < end; ++block) {
            for (std::int32_t index = 0; index < params; ++index)
                if (moves(editor, index)) host.setParameter(index, stormValue(round, block, index));
            host.runBlock(testhost::ProcessMode::Replacing, {}, kBlockFrames);
        }
        automationDone.store(true);
    });
    openStarted.store(true);
    const bool opened = window.open();
    while (!automationDone.load()) window.idle();
    audio.join();
    return opened;
}

}  // namespace

Outcome playRounds(testhost::TestHost& host, const EditorCase& editor, const EditorWindow& window, int rounds) {
    Outcome outcome;
    host.recordCalls = false;  // both threads call back; the record is not what is tested
    // Across the rounds the automation stops at points spread over the open and its first
    // paint, and a little after.
    const Clock::duration openingSpan = openingTime(window);
    for (int round = 0; round < rounds; ++round, ++outcome.rounds) {
        const Clock::duration automationTime = openingSpan * 5 * (round + 1) / (4 * rounds);
        if (!openDuringAutomation(host, editor, window, round, automationTime)) {
            ++outcome.failedOpens;
            continue;
        }
        const RasterImage stormed = settledCapture(window);
        window.close();
        if (!window.open()) {
            ++outcome.failedOpens;
            continue;
        }
        if (!comesToShow(window, stormed) && outcome.staleRounds++ == 0)
            outcome.firstStale = "round " + std::to_string(round) + ": " + differenceBox(window.capture(), stormed);
        window.close();
    }
    return outcome;
}

}  // namespace storm
