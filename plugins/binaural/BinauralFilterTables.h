// The binaural monitor's baked filters (generated/BinauralFilterTables.cpp, made by
// tools/hrtfbake): for each supported rate, the left-ear filter of every B-format channel
// at first order (W X Y Z) and second order (W to V), `taps` coefficients each, channel
// after channel. The right ear uses the same filters with Y, T and V negated.
#pragma once

namespace binaural {

struct FilterSet {
    int rate;
    int taps;
    const float* first;   // 4 × taps
    const float* second;  // 9 × taps
};

constexpr int kFilterSetCount = 4;
extern const FilterSet kFilterSets[kFilterSetCount];

}  // namespace binaural
