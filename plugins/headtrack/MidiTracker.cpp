#include "MidiTracker.h"

#include <cmath>

namespace headtrack {

namespace {
constexpr int kControllers = 7;  // w x y z yaw pitch roll
}

bool MidiTracker::feed(std::uint8_t status, std::uint8_t data1, std::uint8_t data2, Orientation& orientation) {
    if ((status & 0xF0) != 0xB0 || data1 > 127 || data2 > 127) return false;
    const int first = MidiControllers::kQuaternionW;
    const int lsbFirst = first + MidiControllers::kLsbOffset;
    if (data1 >= first && data1 < first + kControllers) {
        msb_[data1 - first] = data2;
        return false;
    }
    if (data1 < lsbFirst || data1 >= lsbFirst + kControllers) return false;
    const int slot = data1 - lsbFirst;
    value_[slot] = msb_[slot] * 128 + data2;
    if (slot >= 4) {
        double* angle = slot == 4 ? &orientation.yaw : slot == 5 ? &orientation.pitch : &orientation.roll;
        return wrapDegrees(value_[slot] * (360.0 / 16384.0) - 180.0, *angle);
    }
    if (slot != 3) return false;
    Orientation turned;
    if (!quaternionToOrientation(value_[0] / 8192.0 - 1.0, value_[1] / 8192.0 - 1.0, value_[2] / 8192.0 - 1.0,
                                 value_[3] / 8192.0 - 1.0, turned))
        return false;
    orientation = turned;
    return true;
}

int MidiTracker::angleToValue(double degrees) {
    const long v = std::lround((degrees + 180.0) * (16384.0 / 360.0));
    return static_cast<int>(v < 0 ? 0 : v > 16383 ? 16383 : v);
}

int MidiTracker::componentToValue(double component) {
    const long v = std::lround((component + 1.0) * 8192.0);
    return static_cast<int>(v < 0 ? 0 : v > 16383 ? 16383 : v);
}

}  // namespace headtrack
