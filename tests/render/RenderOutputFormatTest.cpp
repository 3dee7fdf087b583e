// The files render run writes, read back as other tools read them: libsndfile sees
// WAVE_FORMAT_EXTENSIBLE above two channels and the Ambisonic B-format mark on B-format
// outputs (not on AmbiX ones, nor with --ambix), sox reads every form, and --plain-wav keeps
// the plain format block.
#include <gtest/gtest.h>
#include <sndfile.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "TestHost.h"

namespace {

// Runs the command through the shell with stderr folded into stdout by the appended 2>&1,
// collecting every line until the pipe closes. It returns the exit code, or -1 when popen fails or
// the process did not exit normally, so a crash never counts as exit 0. The text is handed back
// only when output is non-null.
int runCommand(const std::string& command, std::string* output = nullptr) {
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return -1;
    char buffer[512];
    std::string text;
    while (std::fgets(buffer, sizeof buffer, pipe)) text += buffer;
    const int status = pclose(pipe);
    if (output) *output = text;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// What libsndfile reports about a written file. When sf_open fails, opened stays false and every
// other field stays 0, so callers check opened before the rest.
struct ReadBack {
    bool opened = false;
    int channels = 0;
    int majorFormat = 0;
    int ambisonic = 0;
};

ReadBack readBack(const std::string& path) {
    ReadBack r;
    SF_INFO info{};
    SNDFILE* f = sf_open(path.c_str(), SFM_READ, &info);
    if (!f) return r;
    r.opened = true;
    r.channels = info.channels;
    // SF_FORMAT_TYPEMASK keeps only the container (SF_FORMAT_WAV or SF_FORMAT_WAVEX) and drops the
    // sample subtype, so float data does not affect the comparison.
    r.majorFormat = info.format & SF_FORMAT_TYPEMASK;
    // Asked with no data buffer, this command answers which Ambisonic mark the file carries,
    // SF_AMBISONIC_B_FORMAT or SF_AMBISONIC_NONE, as the cases expect.
    r.ambisonic = sf_command(f, SFC_WAVEX_GET_AMBISONIC, nullptr, 0);
    sf_close(f);
    return r;
}

// The 16-bit format tag at byte 20 of a RIFF WAVE file with the format chunk first.
int formatTag(const std::string& path) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return -1;
    // Zero-filled, and 22 bytes long so that it reaches both bytes of the tag, at offsets 20 and
    // 21.
    unsigned char header[22] = {};
    const std::size_t got = std::fread(header, 1, sizeof header, f);
    std::fclose(f);
    // The tag is little-endian: bytes FE FF give 0xFFFE and 03 00 gives 3. A file shorter than 22
    // bytes gives -1, which matches no case.
    return got == sizeof header ? header[20] | (header[21] << 8) : -1;
}

// One expected outcome for a library run with an option string. The first three expectations are
// checked through libsndfile; formatTag is checked from the raw header bytes.
struct FormatCase {
    const char* library;
    const char* options;
    int channels;
    int majorFormat;
    int ambisonic;  // what SFC_WAVEX_GET_AMBISONIC answers
    int formatTag;  // 3: IEEE float, 0xFFFE: extensible
};

class RenderOutputFormat : public ::testing::Test {
protected:
    std::string dir;
    void SetUp() override {
        // mkdtemp rewrites the six X's in place, so the pattern must be a writable array.
        char pattern[] = "/tmp/render-format-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
    }
    // Removes the whole directory, with every input and output of the test in it.
    void TearDown() override { std::system(("rm -rf " + dir).c_str()); }

    // Writes a 4800-frame float WAV at 48000 Hz, which is 0.10 s. It has as many channels as the
    // plugin has inputs, and its name carries the count.
    std::string writeInput(int channels) {
        SF_INFO info{};
        info.samplerate = 48000;
        info.channels = channels;
        info.format = SF_FORMAT_WAV | SF_FORMAT_FLOAT;
        const std::string path = dir + "/in" + std::to_string(channels) + ".wav";
        std::vector<float> samples(std::size_t(4800 * channels));
        // A sawtooth that repeats every 97 samples and runs from -0.25 up to 96/200 - 0.25 = 0.23,
        // well inside full scale.
        for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = float(i % 97) / 200.0f - 0.25f;
        SNDFILE* f = sf_open(path.c_str(), SFM_WRITE, &info);
        EXPECT_NE(f, nullptr);
        sf_writef_float(f, samples.data(), 4800);
        sf_close(f);
        return path;
    }
};

TEST_F(RenderOutputFormat, ExtensibleAboveTwoChannelsAndBFormatMarked) {
    const FormatCase cases[] = {
        {"orva_panner_effect", "", 4, SF_FORMAT_WAVEX, SF_AMBISONIC_B_FORMAT, 0xFFFE},
        {"orva_panner_master", "", 4, SF_FORMAT_WAVEX, SF_AMBISONIC_B_FORMAT, 0xFFFE},
        {"orva_field", "", 4, SF_FORMAT_WAVEX, SF_AMBISONIC_B_FORMAT, 0xFFFE},
        {"orva_zoom", "", 4, SF_FORMAT_WAVEX, SF_AMBISONIC_B_FORMAT, 0xFFFE},
        {"orva_zoom", " --plain-wav", 4, SF_FORMAT_WAV, SF_AMBISONIC_NONE, 3},
        {"orva_field", " --ambix", 4, SF_FORMAT_WAVEX, SF_AMBISONIC_NONE, 0xFFFE},
        // The converter's outputs: AmbiX (program 0), B-format (program 3), that as AmbiX.
        {"orva_convert", "", 9, SF_FORMAT_WAVEX, SF_AMBISONIC_NONE, 0xFFFE},
        {"orva_convert", " --program 3", 9, SF_FORMAT_WAVEX, SF_AMBISONIC_B_FORMAT, 0xFFFE},
        {"orva_convert", " --program 3 --ambix", 9, SF_FORMAT_WAVEX, SF_AMBISONIC_NONE, 0xFFFE},
        // Eight loudspeaker feeds: extensible, but not B-format.
        {"orva_decoder_ui", "", 8, SF_FORMAT_WAVEX, SF_AMBISONIC_NONE, 0xFFFE},
        {"qel_filter", "", 2, SF_FORMAT_WAV, SF_AMBISONIC_NONE, 3},
    };
    // Each case loads the library in this process only to learn numInputs. The separate render
    // executable then does the actual run, and every case writes over the same out.wav.
    for (const FormatCase& c : cases) {
        SCOPED_TRACE(std::string(c.library) + c.options);
        testhost::TestHost probe(testhost::pluginPath(c.library));
        ASSERT_TRUE(probe.loaded()) << probe.error();
        ASSERT_NE(probe.instantiate(), nullptr);
        const std::string in = writeInput(probe.effect()->numInputs);
        const std::string out = dir + "/out.wav";
        std::string log;
        // The run must exit 0; otherwise the combined log is printed with the failure.
        ASSERT_EQ(runCommand(std::string(RENDER_EXE) + " run " + testhost::pluginPath(c.library) + " " + in + " " +
                                 out + c.options,
                             &log),
                  0)
            << log;

        const ReadBack r = readBack(out);
        ASSERT_TRUE(r.opened);
        EXPECT_EQ(r.channels, c.channels);
        EXPECT_EQ(r.majorFormat, c.majorFormat);
        EXPECT_EQ(r.ambisonic, c.ambisonic);
        // Raw header check: 3 means the plain format block holds IEEE float, 0xFFFE means the
        // extensible block.
        EXPECT_EQ(formatTag(out), c.formatTag);

        std::string soxInfo;
        // The padded "Channels       : " label matches the column layout of sox's info output.
        ASSERT_EQ(runCommand("sox --i " + out, &soxInfo), 0) << soxInfo;
        EXPECT_NE(soxInfo.find("Channels       : " + std::to_string(c.channels)), std::string::npos) << soxInfo;
        // 4800 samples at 48000 Hz is exactly 0.10 s, so the render must keep the input's length.
        EXPECT_NE(soxInfo.find("Duration       : 00:00:00.10 = 4800 samples"), std::string::npos) << soxInfo;
        std::string soxStat;
        // stat decodes every sample, so data that sox cannot read fails here even when the header
        // was accepted.
        EXPECT_EQ(runCommand("sox " + out + " -n stat", &soxStat), 0) << soxStat;
    }
}

}  // namespace
