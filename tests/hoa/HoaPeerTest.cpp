// orva_encoder and orva_rotator beside the IEM suite's StereoEncoder and SceneRotator (VST 2
// builds of Debian's iem-plugin-suite-vst), fed the same noise with the same settings. The
// conventions agree on: ACN order, SN3D and N3D weights, azimuth anticlockwise and
// elevation upwards, a stereo pair's left source at +width/2 rolled upwards by a positive
// roll, yaw about z (front to left), pitch about y (front down), roll about x (left up), and
// both sequences (the peer's "Yaw->Pitch->Roll" is our Y>P>R). They differ in ranges (the
// peer's elevation spans ±180°, its width ±360°) and in the mono input (the peer is always
// a pair; our mono input equals its pair at width 0 with the right input silent), which the
// cases stay inside.
#include <unistd.h>

#include <cmath>

#include "HoaPluginFixture.h"

namespace {

using namespace hoatest;

const std::string kPeerDir = IEM_VST_DIR;

// The peer's parameters: order in steps of 1/8 from "Auto" (order k at (k + 1) / 8),
// normalisation N3D below one half, angles over ±180° (width ±360°).
float peerOrder(int order) { return static_cast<float>(order + 1) / 8.0f; }
float peerAngle(double degrees) { return static_cast<float>((degrees + 180.0) / 360.0); }
float peerWidth(double degrees) { return static_cast<float>((degrees + 360.0) / 720.0); }

bool peerInstalled() { return access((kPeerDir + "/libStereoEncoder.so").c_str(), F_OK) == 0; }

// Runs both until the peer's parameter smoothing has settled, then compares a block of noise.
void expectSameSignals(Loaded& ours, Loaded& peer, const Channels& in, int order, const std::string& what) {
    ASSERT_TRUE(ours.ready() && peer.ready()) << what;
    Channels a, b;
    for (int k = 0; k < 40; ++k) {
        a = ours.run(in);
        b = peer.run(in);
    }
    double largest = 0.0;
    for (std::size_t c = 0; c < 64; ++c)
        for (std::size_t n = 0; n < a[c].size(); ++n) {
            const double expected = c < std::size_t((order + 1) * (order + 1)) ? b[c][n] : 0.0;
            largest = std::max(largest, std::fabs(a[c][n] - expected));
        }
    EXPECT_LT(largest, 1e-4) << what;
}

TEST(HoaPeers, EncoderMatchesStereoEncoder) {
    if (!peerInstalled()) GTEST_SKIP() << "iem-plugin-suite-vst is not installed";
    struct Case {
        int order;
        double azimuthDeg, elevationDeg, widthDeg, rollDeg;
        bool n3d, stereo;
    };
    const Case cases[] = {
        {1, 30, 0, 60, 0, false, true},     {3, -100, 25, 90, 0, false, true},  {5, 170, -40, 45, 60, false, true},
        {7, 0, 90, 120, 0, false, true},    {7, 60, -20, 30, -135, true, true}, {4, -45, 10, 0, 0, false, false},
        {2, 135, 80, 180, 90, true, true},  {6, -180, -90, 10, 20, false, false},
    };
    for (const Case& c : cases) {
        const Channels in = noise(2, 512, 31);
        Loaded ours("orva_encoder", {{kEncOrder, orderValue(c.order)}, {kEncAzimuth, turnValue(c.azimuthDeg)},
                                     {kEncElevation, tiltValue(c.elevationDeg)}, {kEncWidth, widthValue(c.widthDeg)},
                                     {kEncRoll, turnValue(c.rollDeg)}, {kEncGain, 0.8f},
                                     {kEncNormalisation, c.n3d ? 1.0f : 0.0f}, {kEncInput, c.stereo ? 1.0f : 0.0f}});
        Loaded peer(kPeerDir + "/libStereoEncoder.so", {}, 48000.0f);
        testhost::TestHost& h = peer.host;
        h.setParameter(0, peerOrder(c.order));
        h.setParameter(1, c.n3d ? 0.0f : 1.0f);
        h.setParameter(6, peerAngle(turnOf(turnValue(c.azimuthDeg))));
        h.setParameter(7, peerAngle(tiltOf(tiltValue(c.elevationDeg))));
        h.setParameter(8, peerAngle(turnOf(turnValue(c.rollDeg))));
        h.setParameter(9, peerWidth(c.stereo ? 180.0 * widthValue(c.widthDeg) : 0.0));
        Channels peerIn = in;
        if (!c.stereo) peerIn[1].assign(512, 0.0f);
        // Our gain at 0.8 is 60 × 0.8f − 48 dB, a hair above 0 dB: scale the peer's input alike.
        const double gain = gainOf(0.8f);
        for (auto& s : peerIn[0]) s = float(s * gain);
        for (auto& s : peerIn[1]) s = float(s * gain);
        Channels ourIn = in;
        Channels a, b;
        ASSERT_TRUE(ours.ready() && peer.ready());
        for (int k = 0; k < 40; ++k) {
            a = ours.run(ourIn);
            b = peer.run(peerIn);
        }
        double largest = 0.0;
        for (std::size_t ch = 0; ch < 64; ++ch)
            for (std::size_t n = 0; n < 512; ++n)
                largest = std::max(largest, std::fabs(a[ch][n] - (ch < std::size_t((c.order + 1) * (c.order + 1)) ? b[ch][n] : 0.0)));
        EXPECT_LT(largest, 1e-4) << "order " << c.order << " az " << c.azimuthDeg << " el " << c.elevationDeg << " width "
                                 << c.widthDeg << " roll " << c.rollDeg << " n3d " << c.n3d << " stereo " << c.stereo;
    }
}

TEST(HoaPeers, RotatorMatchesSceneRotator) {
    if (!peerInstalled()) GTEST_SKIP() << "iem-plugin-suite-vst is not installed";
    struct Case {
        int order;
        double yawDeg, pitchDeg, rollDeg;
        bool yawFirst;
    };
    const Case cases[] = {{1, 90, 0, 0, true},      {3, 0, 45, 0, true},       {3, 0, 0, -120, false},
                          {5, 30, -50, 70, true},   {5, 30, -50, 70, false},   {7, -175, 160, 5, true},
                          {7, 12, 34, 56, false},   {2, 180, -180, 90, true}};
    for (const Case& c : cases) {
        const Channels in = noise(64, 512, 41);
        Loaded ours("orva_rotator", {{kRotOrder, orderValue(c.order)}, {kRotYaw, turnValue(c.yawDeg)},
                                     {kRotPitch, turnValue(c.pitchDeg)}, {kRotRoll, turnValue(c.rollDeg)},
                                     {kRotSequence, c.yawFirst ? 0.0f : 1.0f}});
        Loaded peer(kPeerDir + "/libSceneRotator.so",
                    {{0, peerOrder(c.order)}, {1, 1.0f}, {2, peerAngle(turnOf(turnValue(c.yawDeg)))},
                     {3, peerAngle(turnOf(turnValue(c.pitchDeg)))}, {4, peerAngle(turnOf(turnValue(c.rollDeg)))},
                     {13, c.yawFirst ? 0.0f : 1.0f}});
        expectSameSignals(ours, peer, in, c.order,
                          "order " + std::to_string(c.order) + " turn " + std::to_string(c.yawDeg) + "," +
                              std::to_string(c.pitchDeg) + "," + std::to_string(c.rollDeg) + (c.yawFirst ? " Y>P>R" : " R>P>Y"));
    }
}

}  // namespace
