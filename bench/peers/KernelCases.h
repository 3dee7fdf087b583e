// The glided kernels alone, without their plug-ins: moving blocks (targets changed before
// every block, as the plug-ins' moving cases do), to set beside the recurrence's floor, and
// one sine and cosine of the portable maths, which a plug-in's block start pays whenever
// an angle moves; and the panner's settled operations alone, on registers (the floor of its
// settled frames on this processor).
#pragma once

namespace peers {

constexpr const char kSineCosineCase[] = "portable_sine_cosine";
constexpr const char kPannerOperationsCase[] = "panner_settled_operations";

// The case name of a kernel's moving blocks, e.g. "kernel/panner/moving".
const char* kernelCaseOf(const char* pair);
void registerKernelCases();

}  // namespace peers
