#include "DecoderLayouts.h"

#include <algorithm>
#include <type_traits>

#include "WideFrames.h"

namespace decoder {

namespace {

constexpr double kCubeGain = 6.025595860743578;            // +15.6 dB
constexpr double kSquareGain = 2.9853826189179595;         // +9.5 dB
constexpr double kHexagonGain = 4.623810213992603;         // +13.3 dB
constexpr double kOctagonBetweenGain = 6.165950018614821;  // +15.8 dB
constexpr double kStereoGain = 1.5488166189124812;         // +3.8 dB

constexpr double kCubeW = 0.1765671930778443;
constexpr double kCubeXyz = 0.075;
constexpr double kSquareW = 0.3531343861556886;
constexpr double kSquareXy = 0.17698644609603448;
constexpr double kRectangleY = 0.125;
constexpr double kHexW = 0.2354229241037924;
constexpr double kHexX = 0.14433333333333334;
constexpr double kHexYNear = 0.08333333333333333;
constexpr double kHexYSide = 0.16666666666666666;
constexpr double kOctW = 0.1765671930778443;
constexpr double kOctP = 0.1154875;
constexpr double kOctQ = 0.0478375;
constexpr double kOctE = 0.125;
constexpr double kOctF = 0.08849322304801724;
constexpr double kStereoW = 0.7079457843841379;

// clang-format off
constexpr LayoutGains kLayouts[kLayoutCount] = {
    {"Cub", 8, kCubeGain,
     {{kCubeW, kCubeXyz, kCubeXyz, -kCubeXyz},
      {kCubeW, kCubeXyz, -kCubeXyz, -kCubeXyz},
      {kCubeW, -kCubeXyz, -kCubeXyz, -kCubeXyz},
      {kCubeW, -kCubeXyz, kCubeXyz, -kCubeXyz},
      {kCubeW, kCubeXyz, kCubeXyz, kCubeXyz},
      {kCubeW, kCubeXyz, -kCubeXyz, kCubeXyz},
      {kCubeW, -kCubeXyz, -kCubeXyz, kCubeXyz},
      {kCubeW, -kCubeXyz, kCubeXyz, kCubeXyz}}},
    {"Squ", 4, kSquareGain,
     {{kSquareW, kSquareXy, kSquareXy, 0},
      {kSquareW, kSquareXy, -kSquareXy, 0},
      {kSquareW, -kSquareXy, -kSquareXy, 0},
      {kSquareW, -kSquareXy, kSquareXy, 0}}},
    {"Rct", 4, kSquareGain,
     {{kSquareW, kSquareXy, kRectangleY, 0},
      {kSquareW, kSquareXy, -kRectangleY, 0},
      {kSquareW, -kSquareXy, -kRectangleY, 0},
      {kSquareW, -kSquareXy, kRectangleY, 0}}},
    {"Hex", 6, kHexagonGain,
     {{kHexW, kHexX, kHexYNear, 0},
      {kHexW, 0, kHexYSide, 0},
      {kHexW, -kHexX, kHexYNear, 0},
      {kHexW, -kHexX, -kHexYNear, 0},
      {kHexW, 0, -kHexYSide, 0},
      {kHexW, kHexX, -kHexYNear, 0}}},
    {"Oc1", 8, kOctagonBetweenGain,
     {{kOctW, kOctP, kOctQ, 0},
      {kOctW, kOctQ, kOctP, 0},
      {kOctW, -kOctQ, kOctP, 0},
      {kOctW, -kOctP, kOctQ, 0},
      {kOctW, -kOctP, -kOctQ, 0},
      {kOctW, -kOctQ, -kOctP, 0},
      {kOctW, kOctQ, -kOctP, 0},
      {kOctW, kOctP, -kOctQ, 0}}},
    {"Oc2", 8, kCubeGain,
     {{kOctW, kOctE, 0, 0},
      {kOctW, kOctF, kOctF, 0},
      {kOctW, 0, kOctE, 0},
      {kOctW, -kOctF, kOctF, 0},
      {kOctW, -kOctE, 0, 0},
      {kOctW, -kOctF, -kOctF, 0},
      {kOctW, 0, -kOctE, 0},
      {kOctW, kOctF, -kOctF, 0}}},
    {"Ste", 2, kStereoGain, {{kStereoW, 0, 0.5, 0}, {kStereoW, 0, -0.5, 0}}},
    {"Mno", 2, 1.0, {}},
};
// clang-format on

// Offsets added to the inputs in the accumulating entry so decaying signals never turn
// denormal on their way through the sums.
constexpr double kDenormalOffset = 1e-20;

using bformat::FrameOct;
using bformat::FramePair;
using bformat::FrameQuad;
using bformat::kLaneFrames;
using bformat::NarrowerLane;

// W, X, Y (and Z for the cube) of the frames from n, one per lane, widened to double. The
// offsets are added (0.0 when writing, which also turns −0 into +0) as for every frame.
template <typename Lane, bool Accumulate>
struct FrameInputs {
    Lane w, x, y, z;

    ORVA_ALWAYS_INLINE FrameInputs(const float* const* in, std::int32_t n, bool withZ) {
        const double up = Accumulate ? kDenormalOffset : 0.0;
        w = bformat::loadFrames<Lane>(in[0] + n) + up;
        x = bformat::loadFrames<Lane>(in[1] + n) - up;
        y = bformat::loadFrames<Lane>(in[2] + n) + up;
        z = withZ ? bformat::loadFrames<Lane>(in[3] + n) - up : Lane{};
    }
};

// Narrowed to float, then written, or added to what the output holds. The sum of two
// floats formed in double and rounded once to float equals their float sum (double has
// more than twice float's precision), so adding after widening gives the float addition.
template <bool Accumulate, typename Lane>
ORVA_ALWAYS_INLINE void emit(float* out, Lane value) {
    if constexpr (Accumulate)
        bformat::emitFrames<true>(out, bformat::roundedToFloat(value));
    else
        bformat::storeFrames(out, value);
}

// The cube's weights share a and |b| = |c| = |d|, so a*W and 0.075*X, Y, Z are formed once
// per frame; negating a product gives exactly the product with the negated weight.
template <typename Lane, bool Accumulate>
ORVA_ALWAYS_INLINE void cubeFrames(const float* const* in, float* const* out, std::int32_t n) {
    const FrameInputs<Lane, Accumulate> c(in, n, true);
    const Lane w = kCubeW * c.w;
    const Lane x = kCubeXyz * c.x;
    const Lane y = kCubeXyz * c.y;
    const Lane z = kCubeXyz * c.z;
    const Lane front = w + x, back = w - x;
    const Lane fl = front + y, fr = front - y, br = back - y, bl = back + y;
    emit<Accumulate>(out[0] + n, kCubeGain * (fl - z));
    emit<Accumulate>(out[1] + n, kCubeGain * (fr - z));
    emit<Accumulate>(out[2] + n, kCubeGain * (br - z));
    emit<Accumulate>(out[3] + n, kCubeGain * (bl - z));
    emit<Accumulate>(out[4] + n, kCubeGain * (fl + z));
    emit<Accumulate>(out[5] + n, kCubeGain * (fr + z));
    emit<Accumulate>(out[6] + n, kCubeGain * (br + z));
    emit<Accumulate>(out[7] + n, kCubeGain * (bl + z));
}

template <typename Lane, bool Accumulate>
ORVA_ALWAYS_INLINE void horizontalFrames(const LayoutGains& layout, const float* const* in, float* const* out,
                                         std::int32_t n) {
    const FrameInputs<Lane, Accumulate> c(in, n, false);
    for (int k = 0; k < layout.outputCount; ++k) {
        const OutputWeights wt = layout.weights[k];
        emit<Accumulate>(out[k] + n, layout.makeUpGain * (wt.a * c.w + wt.b * c.x + wt.c * c.y));
    }
}

template <typename Lane, bool Accumulate>
ORVA_ALWAYS_INLINE void monoFrames(const float* const* in, float* const* out, std::int32_t n) {
    const FrameInputs<Lane, Accumulate> c(in, n, false);
    emit<Accumulate>(out[0] + n, c.w);
    emit<Accumulate>(out[1] + n, c.w);
}

// Frames [n, end) of one layout in steps of Lane's width while a whole step fits, the rest
// in ever narrower steps down to single frames. Each step reads its inputs before it
// writes, so the outputs may be the input buffers.
template <typename Lane, bool Accumulate>
ORVA_ALWAYS_INLINE void decodeLanes(Layout layout, const LayoutGains& gains, const float* const* in,
                                    float* const* out, std::int32_t n, std::int32_t end) {
    for (; n + kLaneFrames<Lane> <= end; n += kLaneFrames<Lane>) {
        if (layout == Layout::Cube)
            cubeFrames<Lane, Accumulate>(in, out, n);
        else if (layout == Layout::Mono)
            monoFrames<Lane, Accumulate>(in, out, n);
        else
            horizontalFrames<Lane, Accumulate>(gains, in, out, n);
    }
    if constexpr (!std::is_same_v<Lane, double>) decodeLanes<NarrowerLane<Lane>, Accumulate>(layout, gains, in, out, n, end);
}

// One loop for every layout, compiled once per instruction set below, with Lane its widest
// vector of frames.
template <typename Lane>
ORVA_ALWAYS_INLINE void decodeBody(Layout layout, const float* const* inputs, float* const* outputs,
                                   std::int32_t offset, std::int32_t frames, bool accumulate) {
    const LayoutGains& gains = kLayouts[static_cast<int>(layout)];
    if (accumulate)
        decodeLanes<Lane, true>(layout, gains, inputs, outputs, offset, offset + frames);
    else
        decodeLanes<Lane, false>(layout, gains, inputs, outputs, offset, offset + frames);
}

// On x86-64 Linux the loop is compiled for SSE2 pairs, AVX2 and AVX-512 (two, four and
// eight doubles per instruction); elsewhere SSE2 pairs. All do the same IEEE operations in
// the same order (never fused), so their results are equal. Each variant is a function of
// its own, which bformat::runWidest picks (the limit tests lower to compare them): compiled
// as the task's body inside the shared template, the settled cube took a tenth longer.

template <typename Lane>
__attribute__((noinline)) void decodeVariant(Layout layout, const float* const* inputs, float* const* outputs, std::int32_t offset,
                   std::int32_t frames, bool accumulate) {
    decodeBody<Lane>(layout, inputs, outputs, offset, frames, accumulate);
}

#if ORVA_WIDE_FRAMES
template <>
ORVA_TARGET_AVX2 __attribute__((noinline)) void decodeVariant<FrameQuad>(Layout layout, const float* const* inputs, float* const* outputs,
                                               std::int32_t offset, std::int32_t frames, bool accumulate) {
    decodeBody<FrameQuad>(layout, inputs, outputs, offset, frames, accumulate);
}

template <>
ORVA_TARGET_AVX512 __attribute__((noinline)) void decodeVariant<FrameOct>(Layout layout, const float* const* inputs, float* const* outputs,
                                                std::int32_t offset, std::int32_t frames, bool accumulate) {
    decodeBody<FrameOct>(layout, inputs, outputs, offset, frames, accumulate);
}
#endif

struct DecodeTask {
    Layout layout;
    const float* const* inputs;
    float* const* outputs;
    std::int32_t offset;
    std::int32_t frames;
    bool accumulate;

    template <typename Lane>
    ORVA_ALWAYS_INLINE void run() const {
        decodeVariant<Lane>(layout, inputs, outputs, offset, frames, accumulate);
    }
};

}  // namespace

Layout layoutForValue(float value) {
    const double v = value;
    if (v >= 1.0) return Layout::Mono;
    if (v >= 0.85) return Layout::Stereo;
    if (v >= 0.71) return Layout::OctagonOn;
    if (v >= 0.57) return Layout::OctagonBetween;
    if (v >= 0.42) return Layout::Hexagon;
    if (v >= 0.28) return Layout::Rectangle;
    if (v >= 0.14) return Layout::Square;
    return Layout::Cube;
}

const LayoutGains& gainsFor(Layout layout) { return kLayouts[static_cast<int>(layout)]; }

void decodeFrames(Layout layout, const float* const* inputs, float* const* outputs, std::int32_t offset,
                  std::int32_t frames, bool accumulate) {
    bformat::runWidest(DecodeTask{layout, inputs, outputs, offset, frames, accumulate});
    if (!accumulate)
        for (int k = gainsFor(layout).outputCount; k < kMaxOutputs; ++k)
            std::fill(outputs[k] + offset, outputs[k] + offset + frames, 0.0f);
}

}  // namespace decoder
