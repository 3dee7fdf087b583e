// Head-tracker orientation from 14-bit MIDI control changes, on any channel. Each value is
// an MSB/LSB pair of controllers (the LSB controller is the MSB's number plus 32); the value
// v = MSB * 128 + LSB (0..16383) is taken when its LSB arrives, with the latest MSB.
//
//   value        MSB CC  LSB CC  mapping of v
//   quaternion w   16      48    v / 8192 - 1   (-1 .. +1)
//   quaternion x   17      49    v / 8192 - 1
//   quaternion y   18      50    v / 8192 - 1
//   quaternion z   19      51    v / 8192 - 1   (the quaternion applies when this arrives)
//   yaw            20      52    v * 360 / 16384 - 180  (degrees)
//   pitch          21      53    v * 360 / 16384 - 180
//   roll           22      54    v * 360 / 16384 - 180
//
// Everything else (other controllers, notes, system messages) is ignored. Plain state, no
// allocation: the audio thread feeds it the block's MIDI events.
#pragma once

#include <cstdint>

#include "Orientation.h"

namespace headtrack {

struct MidiControllers {
    static constexpr int kQuaternionW = 16;  // x, y, z follow
    static constexpr int kYaw = 20;          // pitch and roll follow
    static constexpr int kLsbOffset = 32;
};

class MidiTracker {
public:
    // One MIDI message (status, two data bytes). True when it changed `orientation`.
    bool feed(std::uint8_t status, std::uint8_t data1, std::uint8_t data2, Orientation& orientation);

    // The 14-bit value that maps to `degrees` (nearest), and to a quaternion component.
    static int angleToValue(double degrees);
    static int componentToValue(double component);

private:
    std::uint8_t msb_[7] = {64, 64, 64, 64, 64, 64, 64};
    int value_[7] = {8192, 8192, 8192, 8192, 8192, 8192, 8192};
};

}  // namespace headtrack
