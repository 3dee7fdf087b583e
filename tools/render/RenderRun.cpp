// render run: a WAV file through a plug-in into a 32-bit float WAV, one channel per output
// (format block: OutputFile.h).
#include <sndfile.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "AmbixConversion.h"
#include "Conventions.h"
#include "OutputFile.h"
#include "RenderCommon.h"

namespace render {

// Rejects empty text, trailing characters (so "0.5 " fails), range errors reported through errno,
// and values outside 0 to 1. NaN fails too, because the range test is written as a negated
// comparison.
float parseValue(const std::string& text, const std::string& name) {
    char* end = nullptr;
    errno = 0;
    float v = std::strtof(text.c_str(), &end);
    if (text.empty() || *end || errno || !(v >= 0.0f && v <= 1.0f))
        throw UsageError("value for '" + name + "' must be a number from 0 to 1, not '" + text + "'");
    return v;
}

namespace {

// Closes the handle on every exit from runRun, including throws.
struct SoundFile {
    SNDFILE* handle = nullptr;
    SF_INFO info{};
    ~SoundFile() {
        if (handle) sf_close(handle);
    }
};

// Shows a bar on a terminal for files longer than a few seconds.
class Progress {
public:
    // Draws only when stderr is a terminal and the input has more than five seconds of frames,
    // which at 48000 Hz means over 240000 frames.
    Progress(sf_count_t total, double rateHz) : total_(total), enabled_(isatty(2) && total > rateHz * 5) {}
    void update(sf_count_t done) {
        if (!enabled_) return;
        const int width = 40;
        const int filled = static_cast<int>(width * done / total_);
        // Redraws only when the filled width changes, which is at most 41 times per run.
        if (filled == last_) return;
        last_ = filled;
        std::fprintf(stderr, "\r[%-*s] %3d%%", width, std::string(static_cast<std::size_t>(filled), '#').c_str(),
                     static_cast<int>(100 * done / total_));
        // Ends the bar line once all frames are done.
        if (done >= total_) std::fputc('\n', stderr);
    }

private:
    sf_count_t total_;
    bool enabled_;
    int last_ = -1;
};

// The conversion --ambix applies to the outputs (null: written as they are), chosen after
// the program and the settings. Only B-format and AmbiX outputs can be written as AmbiX.
const ambix::Conversion* ambixConversionFor(const ChannelConvention& outputs, int channels,
                                            const std::string& library) {
    // AmbiX outputs need no conversion. B-format outputs must have exactly the first-order or the
    // full second-order channel count, which chooses the order.
    if (outputs.convention == Convention::Ambix) return nullptr;
    const bool bFormat = outputs.convention == Convention::BFormat;
    if (!bFormat || (channels != ambix::kFirstOrderChannels && channels != ambix::kChannels))
        throw UsageError("--ambix needs B-format outputs; " + library + " writes " +
                         describe(outputs, channels, true));
    return &ambix::conversionFor(ambix::Direction::BFormatToAmbix,
                                 channels == ambix::kChannels ? ambix::Order::Second : ambix::Order::First);
}

}  // namespace

// Steps run in a fixed order: the sample rate and block size are sent before the program and
// settings, and conventions are read only after the settings, because the converter's and
// monitor's conventions follow their parameters. The output file is opened only after the --ambix
// check, so a refused conversion creates no file.
int runRun(const RunOptions& o) {
    SoundFile in;
    if (access(o.input.c_str(), F_OK) != 0) throw UsageError("no such file: " + o.input);
    in.handle = sf_open(o.input.c_str(), SFM_READ, &in.info);
    if (!in.handle) throw UsageError("cannot read " + o.input + " as a sound file: " + sf_strerror(nullptr));

    auto host = loadPlugin(o.library);
    AEffect* e = host->effect();
    // A rate of 0 means the input file's rate.
    const double rateHz = o.rateHz > 0 ? o.rateHz : in.info.samplerate;
    host->dispatch(effSetSampleRate, 0, 0, nullptr, static_cast<float>(rateHz));
    host->dispatch(effSetBlockSize, 0, o.blockFrames);
    if (o.program >= 0) {
        if (o.program >= e->numPrograms)
            throw UsageError("program " + std::to_string(o.program) + " is out of range (0.." +
                             std::to_string(e->numPrograms - 1) + ")");
        host->dispatch(effSetProgram, 0, o.program);
    }
    for (const auto& [name, value] : o.settings) {
        std::int32_t index = findParameter(*host, name);
        host->setParameter(index, parseValue(value, name));
    }

    const int fileChannels = in.info.channels;
    const int numIn = e->numInputs, numOut = e->numOutputs;
    // When the file has fewer channels than the plug-in takes, the missing inputs are fed zeros in
    // the copy loop below.
    if (fileChannels > numIn)
        std::fprintf(stderr, "render: note: %s has %d channels, the plug-in takes %d; the rest are ignored\n",
                     o.input.c_str(), fileChannels, numIn);

    const ChannelConvention outputConvention = conventionsOf(*host).outputs;
    const ambix::Conversion* toAmbix = o.ambix ? ambixConversionFor(outputConvention, numOut, o.library) : nullptr;

    SoundFile out;
    OutputFormat format;
    format.rateHz = static_cast<int>(rateHz);
    format.channels = numOut;
    // The B-format tag is dropped when the outputs are converted to AmbiX.
    format.bFormat = outputConvention.convention == Convention::BFormat && !o.ambix;
    format.plainWav = o.plainWav;
    out.handle = openOutputFile(o.output, format);

    const auto block = static_cast<std::size_t>(o.blockFrames);
    std::vector<float> interleavedIn(block * static_cast<std::size_t>(fileChannels));
    std::vector<float> interleavedOut(block * static_cast<std::size_t>(numOut));
    // The plug-in receives one non-interleaved buffer per channel through the pointer arrays built
    // next. These buffers must stay unresized so that the pointers stay valid.
    std::vector<std::vector<float>> inputs(static_cast<std::size_t>(numIn), std::vector<float>(block));
    std::vector<std::vector<float>> outputs(static_cast<std::size_t>(numOut), std::vector<float>(block));
    std::vector<float*> inPtrs, outPtrs;
    for (auto& c : inputs) inPtrs.push_back(c.data());
    for (auto& c : outputs) outPtrs.push_back(c.data());

    host->dispatch(effMainsChanged, 0, 1);
    Progress progress(in.info.frames, rateHz);
    sf_count_t done = 0;
    for (;;) {
        // The last read may return fewer frames than a block, and only those n frames are
        // processed and written.
        const sf_count_t got = sf_readf_float(in.handle, interleavedIn.data(), static_cast<sf_count_t>(block));
        if (got <= 0) break;
        const auto n = static_cast<std::size_t>(got);
        for (int c = 0; c < numIn; ++c)
            for (std::size_t i = 0; i < n; ++i)
                inputs[c][i] = c < fileChannels ? interleavedIn[i * fileChannels + c] : 0.0f;
        // Cleared before every block, because the accumulating process call adds into the outputs,
        // and outputs the plug-in leaves unwritten must come out silent.
        for (auto& c : outputs) std::fill(c.begin(), c.end(), 0.0f);
        // Null pointer arrays are passed when the plug-in has no inputs or no outputs.
        float** inArg = numIn ? inPtrs.data() : nullptr;
        float** outArg = numOut ? outPtrs.data() : nullptr;
        if (o.accumulate)
            e->process(e, inArg, outArg, static_cast<std::int32_t>(n));
        else
            e->processReplacing(e, inArg, outArg, static_cast<std::int32_t>(n));
        // Converts in place, using the output buffers as both source and destination.
        if (toAmbix) ambix::convertFrames<false>(*toAmbix, outArg, outArg, numOut, 0, static_cast<std::int32_t>(n));
        for (std::size_t i = 0; i < n; ++i)
            for (int c = 0; c < numOut; ++c) interleavedOut[i * numOut + c] = outputs[c][i];
        if (sf_writef_float(out.handle, interleavedOut.data(), got) != got)
            throw UsageError("cannot write " + o.output + ": " + sf_strerror(out.handle));
        done += got;
        progress.update(done);
    }
    // The plug-in is switched off before the host is closed.
    host->dispatch(effMainsChanged, 0, 0);
    host->close();
    return 0;
}

}  // namespace render
