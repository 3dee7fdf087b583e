#include "FieldPlugin.h"

#include "AngleConstants.h"
#include "SelectorIndex.h"

namespace {

using bformat::kTwoPi;
// Programs hold the values in index order and replay them in that order.
constexpr FieldPlugin::Row kFieldParams[] = {
    {"Angle1", "degrees", FieldDisplay::Angle, 0.0f},
    {"Angle2", "degrees", FieldDisplay::Angle, 0.0f},
    {"Angle3", "degrees", FieldDisplay::Angle, 0.0f},
    {"Order of Processing", "process", FieldDisplay::Order, 0.0f, kHostRange, numberedSteps(5)},
};
static_assert(isConsistent(kFieldParams, FieldPlugin::kNumParams), "every slot and position used once");

}  // namespace

FieldPlugin::FieldPlugin(audioMasterCallback audioMaster)
    : SoundFieldPlugin(audioMaster, kFieldParams, "Ambisonic field control", fourCharCode('O', 'V', 'f', 's')) {}

void FieldPlugin::writeDisplay(FieldDisplay kind, float value, char* text) {
    const double v = value;
    switch (kind) {
        case FieldDisplay::Angle: float2string(static_cast<float>(360.0 - (1.0 - v) * 360.0), text); break;
        case FieldDisplay::Order: long2string(bformat::selectorIndex(value), text); break;
    }
}

void FieldPlugin::setBlockTargets() {
    processor_.setTargets(-kTwoPi * liveValue(kAngle1), -kTwoPi * liveValue(kAngle2), -kTwoPi * liveValue(kAngle3),
                          bformat::selectorIndex(liveValue(kOrderOfProcessing)));
}
