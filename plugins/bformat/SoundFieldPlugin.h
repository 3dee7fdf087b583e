// What the field rotator and the zoom share as plug-ins: a first-order field in and out
// (W, X, Y, Z), NumParams parameters declared in one table, 32 programs of their values and
// a name, the vendor, the surround category and the block structure around a Processor
// (targets once per block, then its sample loop). A subclass adds the display texts and how
// the block's targets follow from the live values.
#pragma once

#include <cstdint>

#include "ParameterizedEffect.h"

namespace bformat {

template <typename Display, std::int32_t NumParams, typename Processor>
class SoundFieldPlugin : public ParameterizedEffect<Display, NumParams, 32> {
    using Base = ParameterizedEffect<Display, NumParams, 32>;

public:
    static constexpr std::int32_t kNumParams = NumParams;
    using Table = typename Base::Row[NumParams];

    // Every program starts with the table's defaults and `newProgramName`; program 0 is
    // selected. The subclass holds no state of its own that a parameter change touches.
    SoundFieldPlugin(audioMasterCallback audioMaster, const Table& table, const char* newProgramName,
                     std::int32_t uniqueId)
        : Base(audioMaster, table, {newProgramName}) {
        this->setUniqueID(uniqueId);
        this->setNumInputs(4);
        this->setNumOutputs(4);
        this->canProcessReplacing(true);
    }

    std::int32_t getPlugCategory() override { return kPlugSurroundFx; }

    // [audio-thread] Targets once per block, then the processor's loop.
    void process(float** inputs, float** outputs, std::int32_t sampleFrames) override {
        setBlockTargets();
        if (sampleFrames > 0 && inputs && outputs) processor_.processAccumulating(inputs, outputs, sampleFrames);
    }

    void processReplacing(float** inputs, float** outputs, std::int32_t sampleFrames) override {
        setBlockTargets();
        if (sampleFrames > 0 && inputs && outputs) processor_.processReplacing(inputs, outputs, sampleFrames);
    }

protected:
    // [audio-thread] Derives the processor's targets from the live values itself, so that
    // nothing another thread computes is shared with the audio thread.
    virtual void setBlockTargets() = 0;

    Processor processor_;
};

}  // namespace bformat
