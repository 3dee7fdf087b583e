// What the encoder, the rotator, the binaural monitor and the B-format converter share as
// plug-ins: one parameter table, programs replayed from a table of names and host values,
// their channel counts and unique id, the surround category, and process /
// processReplacing handed to the subclass's run<Accumulate>(inputs, outputs, frames). The
// subclass names this base a friend, so run may stay private.
#pragma once

#include <cstddef>
#include <cstdint>

#include "ParameterizedEffect.h"

template <typename Derived, typename Display, std::int32_t MaxParams, std::int32_t NumPrograms>
class SurroundEffect : public ParameterizedEffect<Display, MaxParams, NumPrograms> {
    using Base = ParameterizedEffect<Display, MaxParams, NumPrograms>;

public:
    struct Identity {
        std::int32_t inputs;
        std::int32_t outputs;
        std::int32_t uniqueId;
    };

    // Every program starts as "Init" with the table's defaults; program 0 is selected.
    template <std::size_t N>
    SurroundEffect(audioMasterCallback audioMaster, const typename Base::Row (&table)[N], const Identity& identity)
        : Base(audioMaster, table, {"Init"}) {
        this->setNumInputs(identity.inputs);
        this->setNumOutputs(identity.outputs);
        this->canProcessReplacing();
        this->setUniqueID(identity.uniqueId);
    }

    std::int32_t getPlugCategory() override { return kPlugSurroundFx; }

    // [audio-thread]
    void process(float** inputs, float** outputs, std::int32_t sampleFrames) override {
        static_cast<Derived*>(this)->template run<true>(inputs, outputs, sampleFrames);
    }

    void processReplacing(float** inputs, float** outputs, std::int32_t sampleFrames) override {
        static_cast<Derived*>(this)->template run<false>(inputs, outputs, sampleFrames);
    }

protected:
    // Stores each program's host values (`values[0]` to `values[Count − 1]`, in parameter
    // order) and name, then selects program 0.
    template <typename Program, std::size_t N>
    void loadPrograms(const Program (&programs)[N]) {
        static_assert(N == static_cast<std::size_t>(NumPrograms), "one entry a program");
        constexpr std::size_t kCount = sizeof programs[0].values / sizeof programs[0].values[0];
        static_assert(kCount <= static_cast<std::size_t>(MaxParams), "the values fit the parameters");
        for (std::int32_t p = 0; p < NumPrograms; ++p) {
            this->setProgram(p);
            for (std::size_t i = 0; i < kCount; ++i) this->storeValue(static_cast<std::int32_t>(i), programs[p].values[i]);
            this->renameCurrentProgram(programs[p].name);
        }
        this->setProgram(0);
    }
};
