// The benchmark cases of the peer comparison: each pair's libraries settled and moving,
// and the latency of one glide step, the floor of every glided plug-in's moving blocks.
#pragma once

#include <string>

namespace peers {

enum class Mode { Settled, Moving };
enum class Runner { Ours, Peer };

constexpr const char kPerFrameCounter[] = "per_frame";
constexpr const char kOutputsCounter[] = "outputs";
constexpr const char kGlideStepCase[] = "glide_step_latency";

std::string caseName(const char* pair, Mode mode, Runner runner);
void registerCases();

}  // namespace peers
