#include "ConversionFade.h"

#include <algorithm>

namespace ambix {

template <bool Accumulate>
void ConversionFade::process(const Conversion& target, std::int32_t fadeFrames, const float* const* inputs,
                             float* const* outputs, std::int32_t frames) {
    if (frames <= 0) return;
    if (!current_) current_ = &target;
    if (!next_ && &target != current_) {
        next_ = &target;
        fadeDone_ = 0;
        fadeLength_ = std::max<std::int32_t>(fadeFrames, 1);
    }
    std::int32_t faded = 0;
    if (next_) {
        faded = std::min(frames, fadeLength_ - fadeDone_);
        crossfadeFrames<Accumulate>(*current_, *next_, fadeDone_, fadeLength_, inputs, outputs, 0, faded);
        fadeDone_ += faded;
        if (fadeDone_ == fadeLength_) {
            current_ = next_;
            next_ = nullptr;
        }
    }
    convertFrames<Accumulate>(*current_, inputs, outputs, kChannels, faded, frames - faded);
}

template void ConversionFade::process<false>(const Conversion&, std::int32_t, const float* const*, float* const*,
                                             std::int32_t);
template void ConversionFade::process<true>(const Conversion&, std::int32_t, const float* const*, float* const*,
                                            std::int32_t);

}  // namespace ambix
