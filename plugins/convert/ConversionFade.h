// The converter's signal path across blocks: the conversion in use and, after a change of
// direction or order, a linear crossfade to the new one over one host block, so a change
// during playback does not click. Lives on the audio thread alone.
#pragma once

#include <cstdint>

#include "AmbixConversion.h"

namespace ambix {

class ConversionFade {
public:
    // The next block takes its conversion as it is, without a fade (after the host
    // resumes, nothing that was playing before needs to be faded from).
    void restart() { current_ = nullptr; }

    // Runs one call of nine channels. A target other than the conversion in use starts a
    // crossfade of `fadeFrames` frames (at least 1), which may span several calls; a
    // target that changes while a fade runs waits for the fade to end.
    template <bool Accumulate>
    void process(const Conversion& target, std::int32_t fadeFrames, const float* const* inputs,
                 float* const* outputs, std::int32_t frames);

private:
    const Conversion* current_ = nullptr;
    const Conversion* next_ = nullptr;  // set while a fade runs
    std::int32_t fadeDone_ = 0;
    std::int32_t fadeLength_ = 1;
};

}  // namespace ambix
