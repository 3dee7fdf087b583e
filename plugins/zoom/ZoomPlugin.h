// The B-format zoom: pushes a first-order field towards one direction. Editor builds
// derive from this class (setting their own unique ID, creating the editor and passing
// setParameter on to it) without touching the signal path.
#pragma once

#include <cstdint>

#include "SoundFieldPlugin.h"
#include "ZoomTransform.h"

// How a zoom parameter's display text is made from its value.
enum class ZoomDisplay {
    AzimuthDegrees,    // v × 360
    ElevationDegrees,  // (v − 0.25) × 360
    Zoom,              // (v − 0.5) × 2
};

class ZoomPlugin : public bformat::SoundFieldPlugin<ZoomDisplay, 3, ZoomTransform> {
public:
    enum Param : std::int32_t { kAzimuth, kElevation, kZoom };

    explicit ZoomPlugin(audioMasterCallback audioMaster);

protected:
    void writeDisplay(ZoomDisplay kind, float value, char* text) override;

private:
    void setBlockTargets() override;
};
