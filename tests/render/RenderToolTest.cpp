// render run, render info and render shot, driven as a user drives them from a shell.
#include <gtest/gtest.h>
#include <sndfile.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "RandomChannels.h"
#include "TestHost.h"

namespace {

// Exit code and captured text of one render invocation; exitCode stays -1 when the pipe could not
// be opened or the process did not exit normally.
struct Outcome {
    int exitCode;
    std::string output;  // stdout and stderr together
};

// `environment` goes before the command ("env -u DISPLAY").
Outcome runRender(const std::string& args, const std::string& environment = "") {
    // environment is pasted directly in front of the executable, so it must end with a space, as
    // "env -u DISPLAY " does.
    std::string command = environment + std::string(RENDER_EXE) + " " + args + " 2>&1";
    Outcome outcome{-1, ""};
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return outcome;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe)) outcome.output += buffer;
    int status = pclose(pipe);
    outcome.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return outcome;
}

class RenderTool : public ::testing::Test {
protected:
    std::string dir;
    // The test-only plugin. Its info output shows 1 input, 2 outputs and Gain as parameter 0.
    std::string plugin = testhost::pluginPath("test-only/orva_testplugin");

    void SetUp() override {
        char pattern[] = "/tmp/render-test-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
    }
    void TearDown() override { std::system(("rm -rf " + dir).c_str()); }

    // Writes interleaved samples at 48000 Hz. The frame count is size / channels, so a trailing
    // partial frame is dropped. format defaults to 32-bit float WAV.
    std::string writeWav(const std::string& name, int channels, const std::vector<float>& interleaved,
                         int format = SF_FORMAT_WAV | SF_FORMAT_FLOAT) {
        SF_INFO info{};
        info.samplerate = 48000;
        info.channels = channels;
        info.format = format;
        std::string path = dir + "/" + name;
        SNDFILE* f = sf_open(path.c_str(), SFM_WRITE, &info);
        EXPECT_NE(f, nullptr);
        sf_writef_float(f, interleaved.data(), static_cast<sf_count_t>(interleaved.size() / channels));
        sf_close(f);
        return path;
    }

    // Resets info and reads every frame as interleaved floats. An unreadable file gives an empty
    // vector and a zeroed info, so the channel and frame asserts fail instead of reading garbage.
    std::vector<float> readWav(const std::string& path, SF_INFO& info) {
        info = SF_INFO{};
        SNDFILE* f = sf_open(path.c_str(), SFM_READ, &info);
        if (!f) return {};
        std::vector<float> samples(static_cast<std::size_t>(info.frames * info.channels));
        sf_readf_float(f, samples.data(), info.frames);
        sf_close(f);
        return samples;
    }
};

TEST_F(RenderTool, RunsAFileThroughThePluginWithSettings) {
    std::vector<float> ramp;
    // A mono ramp from 0 to 0.99 that repeats every 100 samples.
    for (int i = 0; i < 3000; ++i) ramp.push_back(static_cast<float>(i % 100) / 100.0f);
    std::string in = writeWav("in.wav", 1, ramp);
    std::string out = dir + "/out.wav";
    // Default, accumulating and block-size-7 processing must all give the same output. 3000 = 428
    // × 7 + 4, so block 7 also covers a short last block.
    for (const char* mode : {"", " --accumulate", " --block 7"}) {
        SCOPED_TRACE(mode);
        auto r = runRender("run " + plugin + " " + in + " " + out + " --set Gain=0.5" + mode);
        ASSERT_EQ(r.exitCode, 0) << r.output;
        SF_INFO info;
        auto samples = readWav(out, info);
        ASSERT_EQ(info.channels, 2);
        ASSERT_EQ(info.frames, 3000);
        EXPECT_EQ(info.samplerate, 48000);
        EXPECT_EQ(info.format & SF_FORMAT_SUBMASK, SF_FORMAT_FLOAT);
        for (std::size_t i = 0; i < ramp.size(); ++i) {
            // Exact equality is expected because scaling by 0.5 only changes the binary exponent.
            // Each mono sample must appear in both output channels.
            ASSERT_EQ(samples[2 * i], ramp[i] * 0.5f) << i;
            ASSERT_EQ(samples[2 * i + 1], ramp[i] * 0.5f) << i;
        }
    }
}

TEST_F(RenderTool, ExtraChannelsAreIgnoredAndTheRateCanBeSet) {
    // The 9.0 samples sit in the second channel, which the one-input plugin never receives, so
    // none of them may reach the output.
    std::string in = writeWav("stereo.wav", 2, {0.25f, 9.0f, -0.5f, 9.0f}, SF_FORMAT_WAV | SF_FORMAT_PCM_16);
    std::string out = dir + "/out.wav";
    // Parameter 0 is addressed by index and set to 1, so the output equals the first input
    // channel.
    auto r = runRender("run " + plugin + " " + in + " " + out + " --rate 96000 --set 0=1");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    SF_INFO info;
    auto samples = readWav(out, info);
    EXPECT_EQ(info.samplerate, 96000);
    EXPECT_EQ(samples, (std::vector<float>{0.25f, 0.25f, -0.5f, -0.5f}));
}

TEST_F(RenderTool, BadArgumentsGiveOneClearLineAndFail) {
    std::string in = writeWav("in.wav", 1, {0.0f, 0.1f});
    std::string notWav = dir + "/text.wav";
    // A text file with a .wav name, so that only its content makes it unreadable.
    std::ofstream(notWav) << "this is not a sound file";
    std::string out = dir + "/out.wav";
    const std::string run = "run " + plugin + " ";
    const struct {
        std::string args;
        std::string message;
    } cases[] = {
        {run + dir + "/missing.wav " + out, "render: no such file: " + dir + "/missing.wav"},
        {run + notWav + " " + out, "render: cannot read " + notWav + " as a sound file"},
        {run + in + " " + out + " --set Volume=0.5", "render: unknown parameter 'Volume'"},
        {run + in + " " + out + " --set Gain=1.5", "render: value for 'Gain' must be a number from 0 to 1"},
        {run + in + " " + out + " --set Gain=-0.1", "render: value for 'Gain' must be a number from 0 to 1"},
        {run + in + " " + out + " --set Gain=loud", "render: value for 'Gain' must be a number from 0 to 1"},
        {run + in + " " + out + " --set 3=0.5", "render: parameter index 3 is out of range (0..2)"},
        {run + in + " " + out + " --program 9", "render: program 9 is out of range (0..3)"},
        {run + in + " " + out + " --block 0", "render: --block must be a whole number from 1 to 65536"},
        {"run " + notWav + " " + in + " " + out, "render: cannot load " + notWav},
        {"info " + dir + "/nothing.so", "render: no such file: " + dir + "/nothing.so"},
        {"info /bin/true", "render: cannot load /bin/true"},
        {"info " + std::string(RENDER_EXE), "render: cannot load"},
        {"run " + plugin, "render: run needs LIB, an input WAV and an output WAV"},
        {"run " + testhost::pluginPath("orva_decoder_ui") + " " + in + " " + out + " --ambix",
         "render: --ambix needs B-format outputs; " + testhost::pluginPath("orva_decoder_ui") +
             " writes loudspeaker feeds"},
    };
    // Each bad command must exit 1 and print exactly one line that starts with the expected
    // message.
    for (const auto& c : cases) {
        auto r = runRender(c.args);
        EXPECT_EQ(r.exitCode, 1) << c.args;
        // rfind from position 0 can match only at the start, so this is a prefix test. The case
        // that loads the render executable itself checks only "render: cannot load", so the rest
        // of that line is free.
        EXPECT_EQ(r.output.rfind(c.message, 0), 0u) << c.args << "\n" << r.output;
        // A single newline means the message is the whole output, with no usage text or trace
        // after it.
        EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 1) << r.output;
    }
    // Checked once after every case has run: none of the failing runs may leave out.wav behind.
    EXPECT_NE(access(out.c_str(), F_OK), 0) << "no output is written when the run fails";
}

TEST_F(RenderTool, LibraryWithoutEntryPointIsNotAPlugin) {
    // A shared library that loads but exports neither entry point.
    auto r = runRender("info /usr/lib/x86_64-linux-gnu/libsndfile.so.1");
    // The library loads but exports no entry point, so info must reject it with exit 1.
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.output.find("is not a VST 2 plug-in"), std::string::npos) << r.output;
}

TEST_F(RenderTool, InfoListsIdentityParametersAndPrograms) {
    auto r = runRender("info " + plugin);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    // Each line, including its column spacing, must appear somewhere in the info output.
    for (const char* expected :
         {"unique id:  OVtp (0x4f567470)", "vendor:     Orva Test", "category:   1 (Effect)", "channels:   1 in, 2 out",
          "flags:      16 (CanReplacing)", "0  \"Gain\"        \"dB\"      \"0.000000\"  1.000000", "3  \"Init 4\""})
        EXPECT_NE(r.output.find(expected), std::string::npos) << expected << "\n" << r.output;
}

TEST_F(RenderTool, InfoSaysWhichConventionInputsAndOutputsSpeak) {
    // The -3 dB on W is the 1/√2 weighting that PlaneWaveTest's encode applies.
    const std::string bFormat1 = "B-format, first order (W X Y Z, W at -3 dB)";
    const std::string bFormat2 = "B-format, second order (W X Y Z R S T U V, W at -3 dB)";
    const struct {
        std::string library, inputs, outputs;
    } cases[] = {
        {"orva_panner_effect", "audio, not Ambisonic", bFormat1},
        {"orva_field", bFormat1, bFormat1},
        {"orva_decoder_ui", bFormat1, "loudspeaker feeds"},
        {"halvane", bFormat2, "loudspeaker feeds"},
        {"orva_convert", bFormat1 + ", channels 5 to 9 ignored", "AmbiX, first order (ACN/SN3D), channels 5 to 9 silent"},
        {"orva_binaural", bFormat2, "audio, not Ambisonic"},
        {"test-only/orva_testplugin", "not known (not one of this suite's libraries)",
         "not known (not one of this suite's libraries)"},
    };
    for (const auto& c : cases) {
        auto r = runRender("info " + testhost::pluginPath(c.library));
        ASSERT_EQ(r.exitCode, 0) << r.output;
        // The newlines on both sides pin the whole line, so a longer description that merely
        // starts with the expected text does not pass.
        EXPECT_NE(r.output.find("\ninputs:     " + c.inputs + "\n"), std::string::npos) << c.library << "\n" << r.output;
        EXPECT_NE(r.output.find("\noutputs:    " + c.outputs + "\n"), std::string::npos) << c.library << "\n" << r.output;
    }
}

// --ambix converts through the converter's own code: a first-order render comes out as the
// converter makes it of the plain render, and the converter's second-order B-format output
// comes back to the AmbiX input it was made from.
TEST_F(RenderTool, AmbixOutputIsWhatTheConverterMakes) {
    // One vector of 2000 × 9 seeded samples, which writeWav stores as 2000 interleaved 9-channel
    // frames.
    const std::vector<float> noise = testhost::channelsOf(testhost::PortableSamples(17), 1, 2000 * 9)[0];
    const std::string in = writeWav("in9.wav", 9, noise);
    const std::string field = testhost::pluginPath("orva_field"), converter = testhost::pluginPath("orva_convert");
    const std::string plain = dir + "/plain.wav", direct = dir + "/direct.wav", converted = dir + "/converted.wav";
    // The same field render is made twice, plain and with --ambix, and the plain result is then
    // run through the converter's program 0.
    ASSERT_EQ(runRender("run " + field + " " + in + " " + plain + " --set Angle1=0.2").exitCode, 0);
    ASSERT_EQ(runRender("run " + field + " " + in + " " + direct + " --set Angle1=0.2 --ambix").exitCode, 0);
    ASSERT_EQ(runRender("run " + converter + " " + plain + " " + converted + " --program 0").exitCode, 0);
    SF_INFO directInfo, convertedInfo;
    const auto a = readWav(direct, directInfo), b = readWav(converted, convertedInfo);
    // The direct AmbiX render has 4 channels and the converter's output has 9. Only the first four
    // channels of each frame are compared, and exactly, since both come from the same conversion
    // code.
    ASSERT_EQ(directInfo.channels, 4);
    ASSERT_EQ(convertedInfo.channels, 9);
    for (std::size_t i = 0; i < 2000; ++i)
        for (std::size_t k = 0; k < 4; ++k) ASSERT_EQ(a[4 * i + k], b[9 * i + k]) << "frame " << i << " ACN " << k;

    // Program 3 writes B-format and --ambix converts it back, so the result must match the
    // original noise within 1e-6.
    const std::string back = dir + "/back.wav";
    ASSERT_EQ(runRender("run " + converter + " " + in + " " + back + " --program 3 --ambix").exitCode, 0);
    SF_INFO backInfo;
    const auto c = readWav(back, backInfo);
    // Equal sizes mean 9 channels over 2000 frames, as in the input.
    ASSERT_EQ(c.size(), noise.size());
    for (std::size_t i = 0; i < c.size(); ++i) ASSERT_NEAR(c[i], noise[i], 1e-6) << i;
}

TEST_F(RenderTool, WorksOnAForeignFirstOrderEncoder) {
    const std::string encoder = std::string(IEM_VST_DIR) + "/libStereoEncoder.so";
    // The test is skipped, not failed, when the foreign encoder is not installed.
    if (access(encoder.c_str(), F_OK) != 0) GTEST_SKIP() << "iem-plugin-suite-vst is not installed";
    auto info = runRender("info " + encoder);
    ASSERT_EQ(info.exitCode, 0) << info.output;
    EXPECT_NE(info.output.find("unique id:  StEn"), std::string::npos) << info.output;

    std::vector<float> stereo;
    for (int i = 0; i < 4800; ++i) {
        // An identical sine in both channels: amplitude 0.5, 0.05 rad per sample, so the period is
        // about 126 samples.
        float s = 0.5f * std::sin(0.05f * i);
        stereo.push_back(s);
        stereo.push_back(s);
    }
    std::string in = writeWav("stereo.wav", 2, stereo);
    std::string out = dir + "/encoded.wav";
    // Parameter 0 is set by index, since the foreign plugin's parameter names are not used here.
    auto r = runRender("run " + encoder + " " + in + " " + out + " --set 0=0.25");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    SF_INFO outInfo;
    auto samples = readWav(out, outInfo);
    ASSERT_GE(outInfo.channels, 4);
    ASSERT_EQ(outInfo.frames, 4800);
    double energyW = 0, energyHigher = 0;
    // Only the second half, frames 2400 to 4799, is measured, which leaves time for the plugin to
    // settle.
    for (sf_count_t i = 2400; i < outInfo.frames; ++i) {
        // Channel 0 of each frame is W. The sum runs over 2400 squared samples of the sine.
        energyW += std::pow(samples[static_cast<std::size_t>(i * outInfo.channels)], 2);
        // The first four channels hold the complete first-order set, so any energy from channel
        // index 4 up would mean higher-order content.
        for (int c = 4; c < outInfo.channels; ++c)
            energyHigher += std::pow(samples[static_cast<std::size_t>(i * outInfo.channels + c)], 2);
    }
    EXPECT_GT(energyW, 1.0);        // the omnidirectional channel carries the signal
    EXPECT_LT(energyHigher, 1e-6);  // first order only: nothing above channel 4
}

}  // namespace

namespace {

// Width and height from a PNG file's header; {0, 0} when it is not a PNG.
std::pair<int, int> pngSize(const std::string& path) {
    // A PNG starts with an 8-byte signature and then the IHDR length and type (bytes 8 to 15).
    // Width sits at bytes 16 to 19 and height at 20 to 23.
    std::ifstream file(path, std::ios::binary);
    unsigned char header[24] = {};
    file.read(reinterpret_cast<char*>(header), sizeof header);
    // A file shorter than 24 bytes leaves the stream failed, so it returns {0, 0} like any
    // non-PNG. Only signature bytes 1 to 3 are checked.
    if (!file || header[1] != 'P' || header[2] != 'N' || header[3] != 'G') return {0, 0};
    // Big-endian 32-bit read starting at byte offset at.
    auto be32 = [&](int at) { return header[at] << 24 | header[at + 1] << 16 | header[at + 2] << 8 | header[at + 3]; };
    return {be32(16), be32(20)};
}

}  // namespace

// Each argument error must exit 1 with a single line. A separate run then removes DISPLAY, and no
// shot.png may exist afterwards.
TEST_F(RenderTool, ShotNeedsAnEditorAndADisplay) {
    const std::string editorLibrary = testhost::pluginPath("test-only/orva_gallery");
    const std::string out = dir + "/shot.png";
    const struct {
        std::string args;
        std::string message;
    } cases[] = {
        {"shot " + plugin + " " + out, "render: " + plugin + " has no editor"},
        {"shot " + editorLibrary + " " + out + " --set Nothing=1", "render: unknown parameter 'Nothing'"},
        {"shot " + editorLibrary, "render: shot needs LIB and an output PNG"},
    };
    for (const auto& c : cases) {
        auto r = runRender(c.args);
        EXPECT_EQ(r.exitCode, 1) << c.args;
        EXPECT_EQ(r.output.rfind(c.message, 0), 0u) << c.args << "\n" << r.output;
        EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 1) << r.output;
    }
    // env -u removes DISPLAY only for this child, so the editor cannot reach an X server.
    auto noDisplay = runRender("shot " + editorLibrary + " " + out, "env -u DISPLAY ");
    EXPECT_EQ(noDisplay.output.rfind("render: no X display", 0), 0u) << noDisplay.output;
    EXPECT_EQ(noDisplay.exitCode, 1);
    EXPECT_NE(access(out.c_str(), F_OK), 0);
}

// Under an X server (xvfb-run -a): the picture has the editor's size.
TEST_F(RenderTool, ShotSavesTheEditorWindow) {
    // Skipped when no X server is available. 240 × 360 is the size the gallery plugin's editor
    // window is expected to have.
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X server";
    const std::string out = dir + "/gallery.png";
    auto r = runRender("shot " + testhost::pluginPath("test-only/orva_gallery") + " " + out + " --set Knob=0.25");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(pngSize(out), std::make_pair(240, 360));
}
