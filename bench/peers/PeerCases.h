// The benchmark cases of the peer comparison: each pair's libraries settled and moving,
// and the latencies of the recurrences' steps: one glide step, the floor of every glided
// plug-in's moving blocks, and one tick of the filter's loop, the floor of its frames.
#pragma once

#include <string>

namespace peers {

enum class Mode { Settled, Moving };
enum class Runner { Ours, Peer };

constexpr const char kPerFrameCounter[] = "per_frame";
constexpr const char kOutputsCounter[] = "outputs";
constexpr const char kGlideStepCase[] = "glide_step_latency";
constexpr const char kFilterTickCase[] = "filter_tick_latency";

std::string caseName(const char* pair, Mode mode, Runner runner);
void registerCases();

}  // namespace peers
