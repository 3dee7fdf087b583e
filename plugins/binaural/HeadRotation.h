// The turn of the sound field that keeps sources where they are while the listener's head
// turns: the head's yaw (about Z), pitch (about Y) and roll (about X) undone in reverse,
// so the field turns by yaw first, then pitch, then roll, each with the field rotator's
// sense (a yaw of θ moves a source at azimuth a to a − θ; a positive pitch moves a source
// ahead downwards; a positive roll moves a source on the left downwards).
#pragma once

namespace binaural {

struct FieldTurn {
    double first[3][3];   // X Y Z' from X Y Z
    double second[5][5];  // R S T U V' from R S T U V
};

// Angles in degrees. The second-order matrix follows from the first: the second-order
// channels are the quadratic forms R = z² − (x² + y²)/2, S = 2xz, T = 2yz, U = x² − y²,
// V = 2xy of a source's direction, so turning the direction turns them by the same matrix.
FieldTurn fieldTurnFor(double yawDegrees, double pitchDegrees, double rollDegrees);

}  // namespace binaural
