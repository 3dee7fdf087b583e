// The stereo B-format panner: two positioned sources into first-order W, X, Y, Z. One
// class serves both variants; the master variant adds the pan position, the mirror type
// (pan mode) and the pan-angle display in front of the sixteen source parameters. The
// parameters, programs and their texts come from the table in PanParameters.h.
//
// Editor builds derive from this class (setting their own unique ID, creating the editor
// and passing setParameter on to it) without touching the signal path.
#pragma once

#include <cstdint>

#include "LastResult.h"
#include "PanEncoder.h"
#include "PanGains.h"
#include "PanParameters.h"
#include "PanProgram.h"
#include "ParameterizedEffect.h"

enum class PanVariant { Master, Effect };

class PanPlugin
    : public ParameterizedEffect<PanDisplay, kPanMasterParamCount, 32, ProgramRecord<kPanSlotCount, kPanMasterNameSize>> {
public:
    PanPlugin(audioMasterCallback audioMaster, PanVariant variant);

    std::int32_t getPlugCategory() override;

    // [audio-thread] Targets once per block, then the encoder's sample loop.
    void process(float** inputs, float** outputs, std::int32_t sampleFrames) override;
    void processReplacing(float** inputs, float** outputs, std::int32_t sampleFrames) override;

    // Called once per block. The distance gains take a Centre below 0.001 as 0.001 for the
    // block; the parameter keeps its value.
    virtual double leftDistanceGain(double exponent);
    virtual double rightDistanceGain(double exponent);
    virtual double volumeGain(double vol);

    bool isMaster() const { return variant_ == PanVariant::Master; }

protected:
    void writeDisplay(PanDisplay kind, float value, char* text) override;
    // The pan angle, the one parameter programs do not store (master variant only).
    float replayedDerivedValue(std::int32_t index) override;

private:
    double currentPanAngle() const;
    double sourceDistanceGain(const PanSourceValues& source, double exponent, bformat::LastResult<4>& last);
    void prepareBlock();

    const PanVariant variant_;
    // The audio thread copies the live values once per block into blockValues_ and works
    // from that copy only.
    PanValues blockValues_;
    // The encoder holds the targets of blockValues_: a block with the same values keeps them
    // instead of working the trigonometry and powers out again.
    bool targetsCurrent_ = false;
    double lastPanAngleRad_ = 0.0;
    // [audio-thread] The block maths' results for the values last seen, per source (left,
    // right) where it has one: a block that changes one value works out only what depends on it.
    enum Source { kLeft, kRight, kSourceCount };
    bformat::LastResult<1> volumeGainOf_[kSourceCount];
    bformat::LastResult<4> distanceGainOf_[kSourceCount];
    bformat::LastResult<2> panAngleOf_;
    bformat::LastResult<2> panDistanceOf_;
    pangains::SourceTrig trigOf_[kSourceCount];
    PanEncoder encoder_;
};
