#include "ZoomPlugin.h"

#include "AngleConstants.h"

namespace {

using bformat::kDegreesPerRadian;
using bformat::kTwoPi;
// A new program means azimuth 0, elevation 0, no zoom. Programs hold the values in index
// order and replay them in that order.
constexpr ZoomPlugin::Row kZoomParams[] = {
    {"Azimuth", "degrees", ZoomDisplay::AzimuthDegrees, 0.0f},
    {"Elevation", "degrees", ZoomDisplay::ElevationDegrees, 0.25f},
    {"Zoom", "zoom", ZoomDisplay::Zoom, 0.5f},
};
static_assert(isConsistent(kZoomParams, ZoomPlugin::kNumParams), "every slot and position used once");

// From the value by whichever thread asks, so no derived value is shared.
double azimuthRad(float azimuth) { return azimuth * kTwoPi; }
double elevationRad(float elevation) { return (elevation - 0.25) * kTwoPi; }
double zoomTarget(float zoom) { return (0.5 - zoom) * 2.0; }

}  // namespace

ZoomPlugin::ZoomPlugin(audioMasterCallback audioMaster)
    : SoundFieldPlugin(audioMaster, kZoomParams, "Ambisonic zoom control", fourCharCode('O', 'V', 'z', 's')) {}

void ZoomPlugin::writeDisplay(ZoomDisplay kind, float value, char* text) {
    double shown = 0.0;
    switch (kind) {
        case ZoomDisplay::AzimuthDegrees: shown = azimuthRad(value) * kDegreesPerRadian; break;
        case ZoomDisplay::ElevationDegrees: shown = elevationRad(value) * kDegreesPerRadian; break;
        case ZoomDisplay::Zoom: shown = -zoomTarget(value); break;
    }
    float2string(static_cast<float>(shown), text);
}

void ZoomPlugin::setBlockTargets() {
    processor_.setTargets(azimuthRad(liveValue(kAzimuth)), elevationRad(liveValue(kElevation)),
                          zoomTarget(liveValue(kZoom)));
}
