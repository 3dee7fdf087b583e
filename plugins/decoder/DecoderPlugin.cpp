#include "DecoderPlugin.h"

#include <cstring>

#include "DecoderLayouts.h"

namespace {

// The one program is 25 bytes of name wide; a program with the exact name "Layout " is
// reported with its one-based number appended. The eight layouts split 0 to 1 so that n / 7
// falls in layout n, which is how hosts are told to step it.
constexpr DecoderPlugin::Row kDecoderParams[] = {
    {"Layout", "Layout", DecoderDisplay::Layout, 0.0f, kHostRange, namedSteps(decoder::kLayoutCount - 1)},
};
static_assert(isConsistent(kDecoderParams, 1), "one slot, one replay position");
static_assert(sizeof kDecoderParams / sizeof kDecoderParams[0] == DecoderPlugin::kNumParams, "one row a parameter");

}  // namespace

DecoderPlugin::DecoderPlugin(audioMasterCallback audioMaster)
    : ParameterizedEffect(audioMaster, kDecoderParams, {"Ambisonic Decoder", "Layout "}) {
    setNumInputs(kNumInputs);
    setNumOutputs(kNumOutputs);
    canProcessReplacing();
    setUniqueID(fourCharCode('O', 'V', 'd', '8'));
}

void DecoderPlugin::writeDisplay(DecoderDisplay, float value, char* text) {
    if (value >= 0.0f) std::strcpy(text, decoder::gainsFor(decoder::layoutForValue(value)).displayText);
}

std::int32_t DecoderPlugin::getPlugCategory() { return kPlugSurroundFx; }

void DecoderPlugin::process(float** inputs, float** outputs, std::int32_t sampleFrames) {
    decode(inputs, outputs, sampleFrames, true);
}

void DecoderPlugin::processReplacing(float** inputs, float** outputs, std::int32_t sampleFrames) {
    decode(inputs, outputs, sampleFrames, false);
}

// Splits the block into runs of frames that read the same layout and decodes each run.
void DecoderPlugin::decode(float** inputs, float** outputs, std::int32_t sampleFrames, bool accumulate) {
    if (!inputs || !outputs) return;
    std::int32_t start = 0;
    while (start < sampleFrames) {
        const float runValue = liveValue(kLayoutParam);
        const decoder::Layout layout = decoder::layoutForValue(runValue);
        std::int32_t end = start + 1;
        for (; end < sampleFrames; ++end) {
            const float value = liveValue(kLayoutParam);
            if (value != runValue && decoder::layoutForValue(value) != layout) break;
        }
        decoder::decodeFrames(layout, inputs, outputs, start, end - start, accumulate);
        start = end;
    }
}
