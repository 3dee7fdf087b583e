/*
 * Opens the render output through libsndfile as 32-bit float WAV, using the extensible header
 * above two channels unless plainWav is set.
 */
#include "OutputFile.h"

#include "RenderCommon.h"

namespace render {

SNDFILE* openOutputFile(const std::string& path, const OutputFormat& format) {
    const bool extensible = !format.plainWav && format.channels > 2;
    SF_INFO info{};
    info.samplerate = format.rateHz;
    info.channels = format.channels;
    info.format = (extensible ? SF_FORMAT_WAVEX : SF_FORMAT_WAV) | SF_FORMAT_FLOAT;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    if (!file) throw UsageError("cannot write " + path + ": " + sf_strerror(nullptr));
    // The B-format tag is attempted only on extensible files. If tagging fails, the open handle is
    // closed before the throw.
    if (extensible && format.bFormat &&
        sf_command(file, SFC_WAVEX_SET_AMBISONIC, nullptr, SF_AMBISONIC_B_FORMAT) != SF_AMBISONIC_B_FORMAT) {
        sf_close(file);
        throw UsageError("cannot mark " + path + " as Ambisonic B-format");
    }
    return file;
}

}  // namespace render
