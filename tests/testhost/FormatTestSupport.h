// What the tests of the other plug-in formats (CLAP, VST 3) share when they compare a build
// with the same library's VST 2 build: the started VST 2 build, its value texts, its editor
// size at a display scale, test noise and damaged copies of a saved state.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "RandomChannels.h"
#include "TestHost.h"

namespace testhost {

// Longer than any text a plug-in writes, so the comparisons see whole texts.
constexpr std::size_t kLongText = 200;

inline std::string trimmed(std::string s) {
    s.erase(0, s.find_first_not_of(' '));
    s.erase(s.find_last_not_of(' ') + 1);
    return s;
}

// The display text and label, as one text ("-1.58 dB").
inline std::string vst2Text(TestHost& vst, std::int32_t index) {
    const std::string display = trimmed(vst.readText(effGetParamDisplay, index, kLongText).text);
    const std::string label = trimmed(vst.readText(effGetParamLabel, index, kLongText).text);
    return label.empty() ? display : display + " " + label;
}

// The display scales the editors draw at, in an order where each is a change from the last
// when the editor starts at 1.0.
constexpr float kEditorScales[] = {2.0f, 1.5f, 1.0f};

struct EditorSizeAtScale {
    bool taken = false;  // the plug-in answered 1 to the scale call
    int width = 0;
    int height = 0;
};

// What the VST 2 build answers to the host's scale call ('PreS', 'AeCs', the factor in opt)
// and the size effEditGetRect gives after it.
inline EditorSizeAtScale vst2EditorSizeAt(TestHost& vst, float factor) {
    EditorSizeAtScale result;
    result.taken = vst.sendDisplayScale(factor);
    ERect* rect = nullptr;
    if (vst.dispatch(effEditGetRect, 0, 0, &rect) && rect) {
        result.width = rect->right - rect->left;
        result.height = rect->bottom - rect->top;
    }
    return result;
}

// Deterministic noise in [-0.5, 0.5).
inline std::vector<std::vector<float>> noise(std::uint32_t channels, std::uint32_t frames) {
    return testhost::channelsOf(testhost::PortableSamples(99), channels, frames, 0.5f);
}

// The same library's VST 2 build, loaded and started; a test failure and null when it
// cannot be.
inline std::unique_ptr<TestHost> startedVst2(const std::string& name) {
    std::unique_ptr<TestHost> vst(new TestHost(pluginPath(name)));
    EXPECT_TRUE(vst->loaded()) << vst->error();
    if (!vst->loaded() || !vst->instantiateAndStart()) return nullptr;
    return vst;
}

// Copies of a saved state (the envelope of host/adapter/StateFormat) damaged in each way a
// loader must notice: empty, cut short, too long, payload, version and tag changed.
inline std::vector<std::vector<unsigned char>> damagedStates(const std::vector<unsigned char>& saved) {
    std::vector<std::vector<unsigned char>> damaged(6, saved);
    damaged[0].clear();
    damaged[1].pop_back();
    damaged[2].push_back(0);
    damaged[3].back() ^= 0x01;  // the payload
    damaged[4][4] ^= 0x02;      // the version
    damaged[5][0] = 'X';        // the tag
    return damaged;
}

}  // namespace testhost
