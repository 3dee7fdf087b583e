#include "PanPlugin.h"

#include <algorithm>
#include <cstring>

#include "AngleConstants.h"
#include "PanGains.h"
#include "SelectorIndex.h"

using bformat::kDegreesPerRadian;
using bformat::kPi;
using bformat::kTwoPi;

namespace {
// Blocks compare their values bytewise, so the record must be floats only.
static_assert(sizeof(PanValues) == 19 * sizeof(float), "PanValues holds only its nineteen floats");

const ParameterRow<PanDisplay>* variantRows(PanVariant variant) {
    return variant == PanVariant::Master ? kPanParams : kPanParams + kPanEffectIndexOffset;
}

}  // namespace

PanPlugin::PanPlugin(audioMasterCallback audioMaster, PanVariant variant)
    : ParameterizedEffect(audioMaster, variantRows(variant),
                          variant == PanVariant::Master ? kPanMasterParamCount : kPanEffectParamCount,
                          {"Ambisonic pan control", "Init",
                           variant == PanVariant::Master ? kPanMasterNameSize : kPanEffectNameSize}),
      variant_(variant) {
    setNumInputs(2);
    setNumOutputs(4);
    setUniqueID(isMaster() ? fourCharCode('O', 'V', 'm', 's') : fourCharCode('O', 'V', 'e', 's'));
    canMono(true);
    canProcessReplacing(true);
}

// Display values are computed in float32 from the float32 parameter value; the pan
// angle comes from the pan position in double.
void PanPlugin::writeDisplay(PanDisplay kind, float v, char* text) {
    switch (kind) {
        case PanDisplay::Value: float2string(v, text); break;
        case PanDisplay::PanMode: long2string(bformat::selectorIndex(v), text); break;
        case PanDisplay::PanAngle:
            float2string(static_cast<float>(currentPanAngle() * kDegreesPerRadian + 360.0), text);
            break;
        case PanDisplay::Azimuth: float2string(360.0f - (1.0f - v) * 360.0f, text); break;
        case PanDisplay::Elevation: float2string((v - 0.5f) * 180.0f, text); break;
        case PanDisplay::TimesTen: float2string(v * 10.0f, text); break;
        case PanDisplay::Decibels: dB2string(v, text); break;
        case PanDisplay::PerDoubling: float2string(v * -6.0f, text); break;
        case PanDisplay::Percent: float2string(v * 100.0f, text); break;
    }
}

// Sent last, after the pan position it is worked out from.
float PanPlugin::replayedDerivedValue(std::int32_t) { return static_cast<float>(currentPanAngle()); }

std::int32_t PanPlugin::getPlugCategory() { return isMaster() ? kPlugCategSpacializer : kPlugCategEffect; }

// Master variant only: its host indices are the master indices.
double PanPlugin::currentPanAngle() const { return pangains::panAngle(liveValue(kLrPan), liveValue(kFbPan)); }

// The Centre is raised for this block only: the audio thread never writes a parameter.
double PanPlugin::sourceDistanceGain(const PanSourceValues& source, double exponent, bformat::LastResult<4>& last) {
    float centre = source.centre;
    if (centre < pangains::kSmallestCentre) centre = static_cast<float>(pangains::kSmallestCentre);
    const double args[4] = {source.dist, centre, source.dfact, exponent};
    return last.of(args, [&] { return pangains::distanceGain(args[0], args[1], args[2], args[3]); });
}

double PanPlugin::leftDistanceGain(double exponent) {
    return sourceDistanceGain(blockValues_.left, exponent, distanceGainOf_[kLeft]);
}
double PanPlugin::rightDistanceGain(double exponent) {
    return sourceDistanceGain(blockValues_.right, exponent, distanceGainOf_[kRight]);
}
double PanPlugin::volumeGain(double vol) { return pangains::volumeGain(vol); }

void PanPlugin::prepareBlock() {
    using pangains::SourceWork;
    PanValues next;
    copyLiveValues(next);
    if (targetsCurrent_ && std::memcmp(&next, &blockValues_, sizeof next) == 0) return;
    blockValues_ = next;
    targetsCurrent_ = true;
    const PanValues& values = blockValues_;
    // Working values in double; a centre below the smallest radius is raised here only.
    auto work = [this](const PanSourceValues& s, Source source, double azimuthRad, double elevationRad) {
        const double centre = std::max<double>(s.centre, pangains::kSmallestCentre);
        const double vol[1] = {s.vol};
        const double level = volumeGainOf_[source].of(vol, [&] { return volumeGain(vol[0]); });
        return SourceWork{azimuthRad, elevationRad, s.dist, centre, level, s.zero, s.first};
    };
    SourceWork left = work(values.left, kLeft, -static_cast<double>(values.left.az) * kTwoPi,
                           (static_cast<double>(values.left.el) - 0.5) * kPi);
    SourceWork right = work(values.right, kRight, -static_cast<double>(values.right.az) * kTwoPi,
                            (static_cast<double>(values.right.el) - 0.5) * kPi);

    int mode = 0;
    pangains::PanPoint point{values.lrPan, values.fbPan, 0.0, 0.0};
    if (isMaster()) {
        const double pan[2] = {values.lrPan, values.fbPan};
        point.angleRad = panAngleOf_.of(pan, [&] { return pangains::panAngle(pan[0], pan[1]); });
        if (point.angleRad != lastPanAngleRad_) updateDisplay();
        lastPanAngleRad_ = point.angleRad;
        point.distance = panDistanceOf_.of(pan, [&] { return pangains::panDistance(pan[0], pan[1]); });
        mode = bformat::selectorIndex(values.mirrorType);
    }
    pangains::Direction leftDir, rightDir;
    pangains::applyPanMode(mode, point, left, right, leftDir, rightDir, trigOf_[kLeft], trigOf_[kRight]);

    double leftTargets[PanEncoder::kChannels];
    double rightTargets[PanEncoder::kChannels];
    const double k = pangains::kDistanceExponent;
    pangains::sourceTargets(left, leftDir, pangains::inNearField(left) ? 0.0 : leftDistanceGain(k), leftTargets);
    pangains::sourceTargets(right, rightDir, pangains::inNearField(right) ? 0.0 : rightDistanceGain(k), rightTargets);
    encoder_.setTargets(leftTargets, rightTargets);
}

void PanPlugin::process(float** inputs, float** outputs, std::int32_t sampleFrames) {
    prepareBlock();
    if (sampleFrames > 0 && inputs && outputs)
        encoder_.processAccumulating(inputs[0], inputs[1], outputs, sampleFrames);
}

void PanPlugin::processReplacing(float** inputs, float** outputs, std::int32_t sampleFrames) {
    prepareBlock();
    if (sampleFrames > 0 && inputs && outputs) encoder_.processReplacing(inputs[0], inputs[1], outputs, sampleFrames);
}
