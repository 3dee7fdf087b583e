// The glided kernels alone, without their plug-ins: moving blocks (targets changed before
// every block, as the plug-ins' moving cases do), to set beside the recurrence's floor, and
// one sine and cosine of the portable maths, which a plug-in's block start pays whenever
// an angle moves; the panner's settled operations alone, on registers (the floor of its
// settled frames on this processor), also with the other way of rounding its left shares;
// and the filter's frames without their gates.
#pragma once

namespace peers {

constexpr const char kSineCosineCase[] = "portable_sine_cosine";
constexpr const char kPannerOperationsCase[] = "panner_settled_operations";
constexpr const char kPannerScaledRoundingCase[] = "panner_settled_operations_scaled_rounding";
constexpr const char kFilterChainedStagesCase[] = "filter_chained_stages";

// The case name of a kernel's moving blocks, e.g. "kernel/panner/moving".
const char* kernelCaseOf(const char* pair);
void registerKernelCases();

}  // namespace peers
