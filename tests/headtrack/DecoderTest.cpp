// The OSC and MIDI decoders without a host: a table of good and bad datagrams, quaternions
// against the rotator's own yaw/pitch/roll matrix, and MIDI against the same turn by OSC.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "MidiTracker.h"
#include "OscBuild.h"
#include "OscDecoder.h"
#include "ShRotation.h"

using namespace osctest;
using headtrack::Orientation;

namespace {

const char* const kNames[] = {"rotator"};
// Shared by every test. The cases below expect addresses under /orva/rotator/ to apply and those
// under /orva/binaural/ to be ignored, alongside the bare and /SceneRotator/ forms.
const headtrack::OscDecoder kDecoder(kNames, 1);
// Each decode starts from this orientation, so a message that sets one angle must leave the other
// two as they were. For example, "pitch alone" expects {10, -12.5, 30}, and every rejected or
// ignored datagram expects kStart unchanged.
const Orientation kStart{10.0, 20.0, 30.0};
const double kNan = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

// Wraps one "/yaw 7" message in `depth` bundles, each holding only the previous one; depth 0 gives
// the bare message. At kMaxBundleDepth it must still apply (yaw 7); one level more and the whole
// datagram is malformed.
Bytes nested(int depth) {
    Bytes inner = message("/yaw", {f(7)});
    for (int i = 0; i < depth; ++i) inner = bundle({inner});
    return inner;
}

// wellFormed and applied are the OscResult fields the decode must report; applied counts the
// messages that set angles, e.g. 2 for the bundle whose yaw and nested pitch both apply. expected
// is the orientation after decoding from kStart.
struct Case {
    const char* what;
    Bytes datagram;
    bool wellFormed;
    int applied;
    Orientation expected;
};

std::vector<Case> cases() {
    const Bytes ypr = message("/ypr", {f(1), f(2), f(3)});
    // Drops the third float, so the type tags promise three arguments but only two are present.
    Bytes truncated = ypr;
    truncated.resize(truncated.size() - 4);
    // Eight bytes, '/' then seven 'a', with no zero byte, so the address never ends inside the
    // datagram.
    Bytes unterminated(8, 'a');
    unterminated[0] = '/';
    // One extra zero byte makes the length 4n + 1.
    Bytes odd = ypr;
    odd.push_back(0);
    // A valid message padded with zeros to 4 bytes past kMaxDatagramBytes, so only its size can
    // reject it.
    Bytes oversized = message("/ypr", {f(1), f(2), f(3)});
    oversized.resize(headtrack::kMaxDatagramBytes + 4, 0);
    Bytes overrun = bundle({message("/yaw", {f(5)}), message("/pitch", {f(6)})});
    // The edited byte is the low byte of the big-endian size word just before the /pitch element.
    // As the case name says, the earlier /yaw 5 must not apply either, so the bundle is checked
    // before anything is applied.
    overrun[overrun.size() - message("/pitch", {f(6)}).size() - 1] += 4;  // last element claims 4 bytes more
    Bytes zeroElement = bundle({message("/yaw", {f(5)})});
    // Appends a size word of 0 after the only element.
    zeroElement.insert(zeroElement.end(), {0, 0, 0, 0});
    Bytes noTags;
    // Only the padded address, with no ",..." type-tag string after it; this is still expected to
    // be well-formed but to apply nothing.
    padded(noTags, "/ypr");
    Bytes badHeader = bundle({message("/yaw", {f(5)})});
    // Turns "#bundle" into "#Bundle".
    badHeader[1] = 'B';
    // Angles are expected to wrap into [-180, 180): 190 becomes -170, -540 becomes -180 and 360
    // becomes 0, while a roll of -180 stays -180. The quaternion (0, 0, 0, 1e30) is a half turn
    // about z and is expected as yaw -180, not 180.
    return {
        {"ypr floats", ypr, true, 1, {1, 2, 3}},
        {"ypr ints under the rotator's prefix", message("/SceneRotator/ypr", {i(-90), i(45), i(179)}), true, 1, {-90, 45, 179}},
        {"doubles under the plug-in's prefix", message("/orva/rotator/yaw", {d(45.25)}), true, 1, {45.25, 20, 30}},
        {"pitch alone", message("/pitch", {f(-12.5)}), true, 1, {10, -12.5, 30}},
        {"roll alone", message("/SceneRotator/roll", {d(-180)}), true, 1, {10, 20, -180}},
        {"angles wrap", message("/ypr", {f(190), f(-540), f(360)}), true, 1, {-170, -180, 0}},
        {"another plug-in's prefix", message("/orva/binaural/yaw", {f(45)}), true, 0, kStart},
        {"unknown address", message("/foo", {s("x"), f(1)}), true, 0, kStart},
        {"nested unknown path", message("/a/ypr", {f(1), f(2), f(3)}), true, 0, kStart},
        {"NaN angle", message("/ypr", {f(1), f(kNan), f(3)}), true, 0, kStart},
        {"infinite angle", message("/yaw", {d(kInf)}), true, 0, kStart},
        {"huge angle", message("/roll", {f(1e30)}), true, 0, kStart},
        {"too few arguments", message("/ypr", {f(1), f(2)}), true, 0, kStart},
        {"too many arguments", message("/yaw", {f(1), f(2)}), true, 0, kStart},
        {"a string among the numbers", message("/ypr", {f(1), s("2"), f(3)}), true, 0, kStart},
        {"no type tags", noTags, true, 0, kStart},
        {"unit quaternion", message("/quaternions", {f(1), f(0), f(0), f(0)}), true, 1, {0, 0, 0}},
        {"quaternion scaled by 1e30", message("/SceneRotator/quaternions", {d(0), d(0), d(0), d(1e30)}), true, 1, {-180, 0, 0}},
        {"zero quaternion", message("/quaternions", {f(0), f(0), f(0), f(0)}), true, 0, kStart},
        {"NaN quaternion", message("/quaternions", {f(1), f(kNan), f(0), f(0)}), true, 0, kStart},
        {"bundle with a nested bundle", bundle({message("/yaw", {f(5)}), bundle({message("/pitch", {i(6)})})}), true, 2, {5, 6, 30}},
        {"deepest nesting", nested(headtrack::kMaxBundleDepth), true, 1, {7, 20, 30}},
        {"nesting too deep", nested(headtrack::kMaxBundleDepth + 1), false, 0, kStart},
        {"truncated arguments", truncated, false, 0, kStart},
        {"address without terminator", unterminated, false, 0, kStart},
        {"length not a multiple of 4", odd, false, 0, kStart},
        {"longer than 64 KB", oversized, false, 0, kStart},
        {"bundle element overruns: nothing of it applies", overrun, false, 0, kStart},
        {"bundle element of size 0", zeroElement, false, 0, kStart},
        {"bad bundle tag", badHeader, false, 0, kStart},
        {"empty datagram", Bytes{}, false, 0, kStart},
    };
}

TEST(OscDecoder, GoodAndBadDatagrams) {
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.what);
        Orientation o = kStart;
        // The orientation is compared even for rejected datagrams, so a decode that wrote some
        // angles before failing would show up here.
        const headtrack::OscResult result = kDecoder.decode(c.datagram.data(), c.datagram.size(), o);
        EXPECT_EQ(result.wellFormed, c.wellFormed);
        EXPECT_EQ(result.applied, c.applied);
        EXPECT_DOUBLE_EQ(o.yaw, c.expected.yaw);
        EXPECT_DOUBLE_EQ(o.pitch, c.expected.pitch);
        EXPECT_DOUBLE_EQ(o.roll, c.expected.roll);
    }
}

TEST(OscDecoder, ReportsTheLastAppliedAddress) {
    // lastAddress must name the last message that applied: /ignored comes later in the bundle but
    // does not count.
    const Bytes datagram = bundle({message("/SceneRotator/ypr", {f(1), f(2), f(3)}), message("/orva/rotator/roll", {f(4)}),
                                   message("/ignored", {f(5)})});
    Orientation o;
    const headtrack::OscResult result = kDecoder.decode(datagram.data(), datagram.size(), o);
    EXPECT_STREQ(result.lastAddress, "/orva/rotator/roll");
    // A 201-character address that matches nothing must still be read as a well-formed message.
    const std::string longAddress = "/" + std::string(200, 'x');
    const Bytes unknown = message(longAddress, {f(1)});
    EXPECT_TRUE(kDecoder.decode(unknown.data(), unknown.size(), o).wellFormed);
}

// The rotator's matrix for yaw, pitch, roll applied roll first: Rz(yaw) Ry(pitch) Rx(roll).
void anglesMatrix(const Orientation& o, hoa::Matrix3& m) {
    const double toRad = 3.14159265358979323846 / 180.0;
    // Sequence::RollPitchYaw gives the roll-first order described above.
    hoa::rotationMatrix(o.yaw * toRad, o.pitch * toRad, o.roll * toRad, hoa::Sequence::RollPitchYaw, m);
}

// Normalises first, so any nonzero scale of the same quaternion gives the same matrix; r is the
// usual rotation matrix of a unit quaternion.
void quaternionMatrix(double w, double x, double y, double z, hoa::Matrix3& m) {
    const double n = std::sqrt(w * w + x * x + y * y + z * z);
    w /= n, x /= n, y /= n, z /= n;
    const double r[3][3] = {{1 - 2 * (y * y + z * z), 2 * (x * y - w * z), 2 * (x * z + w * y)},
                            {2 * (x * y + w * z), 1 - 2 * (x * x + z * z), 2 * (y * z - w * x)},
                            {2 * (x * z - w * y), 2 * (y * z + w * x), 1 - 2 * (x * x + y * y)}};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) m[i][j] = r[i][j];
}

void expectSameMatrix(const hoa::Matrix3& a, const hoa::Matrix3& b, double tolerance) {
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) EXPECT_NEAR(a[i][j], b[i][j], tolerance) << "entry " << i << "," << j;
}

// Quaternions of known turns (the product of the three axis quaternions, Hamilton
// convention), in the rotator's axes.
struct Quaternion {
    double w, x, y, z;
};
Quaternion fromAngles(const Orientation& o) {
    // Each axis quaternion uses cos and sin of half its angle, so h converts degrees to half-angle
    // radians. For example, yaw 90 with no pitch or roll gives cy = sy ≈ 0.7071 and q ≈ (0.7071,
    // 0, 0, 0.7071).
    const double h = 3.14159265358979323846 / 360.0;
    const double cy = std::cos(o.yaw * h), sy = std::sin(o.yaw * h);
    const double cp = std::cos(o.pitch * h), sp = std::sin(o.pitch * h);
    const double cr = std::cos(o.roll * h), sr = std::sin(o.roll * h);
    // The expanded product q(yaw about z) · q(pitch about y) · q(roll about x).
    return {cy * cp * cr + sy * sp * sr, cy * cp * sr - sy * sp * cr, cy * sp * cr + sy * cp * sr,
            sy * cp * cr - cy * sp * sr};
}

TEST(OscDecoder, QuaternionsTurnLikeTheirAngles) {
    // Pitch ±90 and 89 are included: there yaw and roll are not recovered uniquely, so only the
    // matrices are compared for them.
    const Orientation turns[] = {{0, 0, 0},     {90, 0, 0},   {-135, 0, 0},  {0, 30, 0},      {0, 0, -60},
                                 {45, 20, -10}, {170, -80, 95}, {-30, 89, 10}, {60, 90, 0}, {-120, -90, 0}};
    for (const Orientation& turn : turns) {
        SCOPED_TRACE(::testing::Message() << turn.yaw << " " << turn.pitch << " " << turn.roll);
        const Quaternion q = fromAngles(turn);
        hoa::Matrix3 expected, fromQuaternion, decoded;
        anglesMatrix(turn, expected);
        quaternionMatrix(q.w, q.x, q.y, q.z, fromQuaternion);
        // A tight tolerance, since both matrices come straight from the same angles.
        expectSameMatrix(fromQuaternion, expected, 1e-12);  // the quaternion is that turn

        // Scaled by 3 (not unit) and sent as /quaternions: same turn as /ypr.
        const Bytes datagram = message("/quaternions", {d(3 * q.w), d(3 * q.x), d(3 * q.y), d(3 * q.z)});
        // Default-constructed on purpose: the /quaternions message sets all three angles, so the
        // starting value must not matter.
        Orientation o;
        ASSERT_EQ(kDecoder.decode(datagram.data(), datagram.size(), o).applied, 1);
        anglesMatrix(o, decoded);
        // Looser than above, because the decoded angles go through the decoder's own conversion
        // before being turned back into a matrix.
        expectSameMatrix(decoded, expected, 1e-9);
        // Near ±90 pitch, different yaw/roll pairs give the same matrix, so the exact angles are
        // checked only away from it; 89 itself is excluded.
        if (std::fabs(turn.pitch) < 89.0) {
            EXPECT_NEAR(o.yaw, turn.yaw, 1e-9);
            EXPECT_NEAR(o.pitch, turn.pitch, 1e-9);
            EXPECT_NEAR(o.roll, turn.roll, 1e-9);
        }
    }
}

// Sends a 14-bit value as two control changes on `channel`: the MSB (value >> 7) on msbController,
// then the LSB (value & 127) on msbController + 32. The MSB comes first because the LSB is what
// completes a value; see IgnoresWhatIsNotItsControllers.
void sendPair(headtrack::MidiTracker& tracker, int msbController, int value, Orientation& o, int channel = 0) {
    tracker.feed(static_cast<std::uint8_t>(0xB0 | channel), static_cast<std::uint8_t>(msbController),
                 static_cast<std::uint8_t>(value >> 7), o);
    tracker.feed(static_cast<std::uint8_t>(0xB0 | channel), static_cast<std::uint8_t>(msbController + 32),
                 static_cast<std::uint8_t>(value & 127), o);
}

// Compared with EXPECT_EQ, not a tolerance: a grid angle must round-trip through angleToValue and
// the tracker exactly. Pitch and roll use the next two MSB controllers after yaw, sent on channels
// 15 and 0 while yaw uses 3.
TEST(MidiTracker, FourteenBitAnglesMatchOsc) {
    // Angles on the 14-bit grid (360 / 16384 degrees apart) arrive exactly.
    const Orientation turns[] = {{0, 0, 0}, {90, -45, 180 - 360.0 / 16384}, {-180, 33.75, -0.02197265625}, {12.3046875, 5.2734375, -90}};
    for (const Orientation& turn : turns) {
        SCOPED_TRACE(::testing::Message() << turn.yaw << " " << turn.pitch << " " << turn.roll);
        headtrack::MidiTracker tracker;
        Orientation midi = kStart;
        using C = headtrack::MidiControllers;
        sendPair(tracker, C::kYaw, headtrack::MidiTracker::angleToValue(turn.yaw), midi, 3);
        sendPair(tracker, C::kYaw + 1, headtrack::MidiTracker::angleToValue(turn.pitch), midi, 15);
        sendPair(tracker, C::kYaw + 2, headtrack::MidiTracker::angleToValue(turn.roll), midi);
        const Bytes datagram = message("/ypr", {d(turn.yaw), d(turn.pitch), d(turn.roll)});
        Orientation osc = kStart;
        ASSERT_EQ(kDecoder.decode(datagram.data(), datagram.size(), osc).applied, 1);
        EXPECT_EQ(midi.yaw, osc.yaw);
        EXPECT_EQ(midi.pitch, osc.pitch);
        EXPECT_EQ(midi.roll, osc.roll);
    }
}

TEST(MidiTracker, QuaternionPairsTurnLikeAngles) {
    const Orientation turns[] = {{30, 0, 0}, {45, 20, -10}, {-150, -60, 120}};
    for (const Orientation& turn : turns) {
        SCOPED_TRACE(::testing::Message() << turn.yaw << " " << turn.pitch << " " << turn.roll);
        const Quaternion q = fromAngles(turn);
        headtrack::MidiTracker tracker;
        Orientation o = kStart;
        using C = headtrack::MidiControllers;
        const double components[] = {q.w, q.x, q.y, q.z};
        // w, x and y go to the three consecutive MSB controllers starting at kQuaternionW, and z
        // follows on the fourth.
        for (int k = 0; k < 3; ++k) sendPair(tracker, C::kQuaternionW + k, headtrack::MidiTracker::componentToValue(components[k]), o);
        EXPECT_DOUBLE_EQ(o.yaw, kStart.yaw) << "applies only when z arrives";
        sendPair(tracker, C::kQuaternionW + 3, headtrack::MidiTracker::componentToValue(q.z), o);
        hoa::Matrix3 expected, decoded;
        anglesMatrix(turn, expected);
        anglesMatrix(o, decoded);
        // The tolerance allows for each component being quantised to 14 bits.
        expectSameMatrix(decoded, expected, 1e-3);  // 14 bits per component
    }
}

TEST(MidiTracker, IgnoresWhatIsNotItsControllers) {
    headtrack::MidiTracker tracker;
    Orientation o = kStart;
    using C = headtrack::MidiControllers;
    // Each message is fed alone. Only the lone yaw MSB leaves anything behind: it is held until an
    // LSB completes it.
    const std::uint8_t ignored[][3] = {
        {0x90, C::kYaw + 32, 100},  // note on with the yaw LSB's number
        {0xB0, C::kYaw, 127},       // MSB alone: waits for its LSB
        {0xB0, 7, 100},             // volume
        {0xE0, C::kYaw + 32, 5},    // pitch bend
        {0xB0, C::kYaw + 32, 200},  // data byte out of range
    };
    // feed must return false for all five and leave yaw alone; it returns true once an angle is
    // set, as the feed at the end shows.
    for (const auto& m : ignored) EXPECT_FALSE(tracker.feed(m[0], m[1], m[2], o));
    EXPECT_DOUBLE_EQ(o.yaw, kStart.yaw);
    // The LSB now takes the MSB sent above: 127 * 128 + 0 → 180 - 360 * 128 / 16384.
    EXPECT_TRUE(tracker.feed(0xB0, C::kYaw + 32, 0, o));
    // 127 * 128 = 16256, and 360 * 128 / 16384 = 2.8125, so yaw becomes 177.1875.
    EXPECT_DOUBLE_EQ(o.yaw, 180.0 - 360.0 * 128 / 16384);
}

}  // namespace
