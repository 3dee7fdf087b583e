// The binaural renderer's baked AmbiX filters (generated/AmbixFilterTables.cpp, made by
// tools/hrtfbake): for each supported rate and each order 3 to 7, the left-ear filter of
// every channel (ACN order, SN3D), `taps` coefficients each, channel after channel. The
// right ear uses the same filters with the channels of negative index m negated.
#pragma once

namespace binaural {

constexpr int kFirstAmbixOrder = 3;
constexpr int kLastAmbixOrder = 7;

struct AmbixFilterSet {
    int rate;
    int taps;
    const float* orders[kLastAmbixOrder - kFirstAmbixOrder + 1];  // (order + 1)² × taps each
};

constexpr int kAmbixFilterSetCount = 4;
extern const AmbixFilterSet kAmbixFilterSets[kAmbixFilterSetCount];

}  // namespace binaural
