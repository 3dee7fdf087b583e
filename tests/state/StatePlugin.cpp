// A test plug-in built in three shapes whose parameter table grows at the end, as a newer
// build of a deliverable would: ORVA_STATE_SHAPE 1, 2 and 3 have 3, 5 and 7 parameters.
// Every shape has four programs; programs 1 to 3 start with values of their own, so a
// selected program is told apart by its values.
#include <cstring>

#include "ParameterizedEffect.h"
#include "PluginEntry.h"

#ifndef ORVA_STATE_SHAPE
#error "ORVA_STATE_SHAPE names the shape (1, 2 or 3)"
#endif

namespace {

enum class StateDisplay { Value };

constexpr ParameterRow<StateDisplay> kRows[] = {
    {"Alpha", "", StateDisplay::Value, 0.25f}, {"Beta", "", StateDisplay::Value, 0.5f},
    {"Gamma", "", StateDisplay::Value, 0.75f}, {"Delta", "", StateDisplay::Value, 0.3f},
    {"Epsilon", "", StateDisplay::Value, 0.6f}, {"Zeta", "", StateDisplay::Value, 0.9f},
    {"Eta", "", StateDisplay::Value, 0.15f},
};
constexpr std::int32_t kMaxParams = 7;
constexpr std::int32_t kParams = 1 + 2 * ORVA_STATE_SHAPE;
static_assert(kParams <= kMaxParams && isConsistent(kRows, kParams, kMaxParams), "the shape's rows are a table of their own");

class StatePlugin : public ParameterizedEffect<StateDisplay, kMaxParams, 4> {
public:
    explicit StatePlugin(audioMasterCallback audioMaster)
        : ParameterizedEffect(audioMaster, kRows, kParams, {"Init"}) {
        setNumInputs(1);
        setNumOutputs(1);
        canProcessReplacing();
        setUniqueID(fourCharCode('O', 'V', 's', 't'));
        for (std::int32_t p = 1; p < kNumPrograms; ++p) {
            setProgram(p);
            for (std::int32_t i = 0; i < kParams; ++i) setParameter(i, 0.1f * static_cast<float>(p) + 0.02f * i);
        }
        setProgram(0);
    }

    bool getProductString(char* text) override {
        std::strcpy(text, "State Shapes");
        return true;
    }
    void process(float** inputs, float** outputs, std::int32_t frames) override {
        for (std::int32_t i = 0; i < frames; ++i) outputs[0][i] += inputs[0][i];
    }
    void processReplacing(float** inputs, float** outputs, std::int32_t frames) override {
        for (std::int32_t i = 0; i < frames; ++i) outputs[0][i] = inputs[0][i];
    }

protected:
    void writeDisplay(StateDisplay, float value, char* text) override { float2string(value, text); }
};

}  // namespace

AudioEffect* createEffectInstance(audioMasterCallback audioMaster) { return new StatePlugin(audioMaster); }
