// The B-format ↔ AmbiX converter: nine channels in and out, "Direction" (B-format to
// AmbiX or back) and "Order" (first: channels 1 to 4, the rest silent; second: all nine),
// four programs, one for each pair of settings. No latency; a change of either parameter
// crossfades over one host block.
#pragma once

#include <atomic>
#include <cstdint>

#include "ConversionFade.h"
#include "SurroundEffect.h"

// How a converter parameter shows its value.
enum class ConvertDisplay {
    Direction,  // "B>AmbiX " or "AmbiX>B "
    Order,      // the order, 1 or 2, as long2string
};

class ConvertPlugin : public SurroundEffect<ConvertPlugin, ConvertDisplay, 2, 4> {
public:
    enum Param : std::int32_t { kDirection, kOrder, kNumParams };
    static constexpr std::int32_t kNumChannels = ambix::kChannels;

    explicit ConvertPlugin(audioMasterCallback audioMaster);

    // [ui-thread] The crossfade lasts one block of the size the host announces.
    void setBlockSize(std::int32_t frames) override;
    // [ui-thread] The first block after a resume starts without a fade.
    void resume() override;

protected:
    void writeDisplay(ConvertDisplay kind, float value, char* text) override;

private:
    friend SurroundEffect;
    // [audio-thread] process (Accumulate) and processReplacing. Direction and order are read once per block.
    template <bool Accumulate>
    void run(float** inputs, float** outputs, std::int32_t sampleFrames);

    ambix::ConversionFade fade_;  // audio thread only
    // Written by the host's UI thread, read by the audio thread at block start.
    std::atomic<std::int32_t> fadeFrames_;
    std::atomic<bool> restartFade_{true};
};
