#include "HoaFrames.h"

namespace hoa {

namespace {

// Whether frames [0, frames) hold +0.0 only: the bits of whole lanes ORed together, a last
// part narrower than a lane sample by sample.
template <typename Lane>
ORVA_ALWAYS_INLINE bool holdsSilence(const float* samples, std::int32_t frames) {
    using Bits = decltype(Lane{} == Lane{});  // the int32 vector of the same size
    Bits any{};
    std::int32_t n = 0;
    for (; n + kFloatFrames<Lane> <= frames; n += kFloatFrames<Lane>) {
        Bits bits;
        std::memcpy(&bits, samples + n, sizeof bits);
        any |= bits;
    }
    std::uint32_t rest = 0;
    for (std::int32_t i = 0; i < kFloatFrames<Lane>; ++i) rest |= static_cast<std::uint32_t>(any[i]);
    for (; n < frames; ++n) {
        std::uint32_t bits;
        std::memcpy(&bits, samples + n, sizeof bits);
        rest |= bits;
    }
    return rest == 0;
}

struct ClearTask {
    float* const* out;
    int from, to;
    std::int32_t frames;

    template <typename DoubleLane>
    ORVA_ALWAYS_INLINE void run() const {
        for (int c = from; c < to; ++c)
            if (!holdsSilence<FloatLaneOf<DoubleLane>>(out[c], frames))
                std::memset(out[c], 0, sizeof(float) * static_cast<std::size_t>(frames));
    }
};

}  // namespace

void clearChannels(float* const* out, int from, int to, std::int32_t frames) {
    if (frames <= 0 || from >= to) return;
    bformat::runWidest(ClearTask{out, from, to, frames});
}

}  // namespace hoa
