#include "RigDecoderPlugin.h"

#include <cstdio>
#include <cstring>
#include <new>

#include "LibraryFolder.h"
#include "RigTables.h"
#include "ToneMessage.h"

namespace {

// The one program holds the six values in index order and an empty name; selecting it
// replays them in index order. The rig is the rig index itself (0 to 10), not a fraction,
// and the three switches are off at 0 and on at 1.
constexpr RigDecoderPlugin::Row kRigParams[] = {
    {" Matrix ", "rig-type", RigDisplay::RigName, 0.0f, kHostRange, numberedSteps(rig::kRigCount - 1, 10.0f)},
    {"  Mode  ", "CO2StrSF", RigDisplay::BlendName, 0.5f},
    {" Volume ", "   dB   ", RigDisplay::Decibels, 1.0f},
    {" 1stOrd ", "yes / no", RigDisplay::Value, 0.0f, kHostRange, kSwitch},
    {"SpkrTest", "on / off", RigDisplay::Value, 0.0f, kHostRange, kSwitch},
    {"TestLoop", "yes / no", RigDisplay::Value, 0.0f, kHostRange, kSwitch},
};
static_assert(isConsistent(kRigParams, RigDecoderPlugin::kNumParams), "every slot and position used once");
static_assert(sizeof kRigParams / sizeof kRigParams[0] == RigDecoderPlugin::kNumParams, "one row a parameter");

constexpr std::size_t kPathSize = 1024;
constexpr int kChunkTextOffset = 24;

// Bitwise equality, so that a NaN value still forms one run.
inline bool sameBits(float a, float b) {
    std::uint32_t x, y;
    std::memcpy(&x, &a, sizeof x);
    std::memcpy(&y, &b, sizeof y);
    return x == y;
}

}  // namespace

RigDecoderPlugin::RigDecoderPlugin(audioMasterCallback audioMaster)
    : ParameterizedEffect(audioMaster, kRigParams, {""}) {
    setNumInputs(kNumInputs);
    setNumOutputs(kNumOutputs);
    canProcessReplacing();
    setUniqueID(fourCharCode('h', 'l', 'v', 'b'));
    programsAreChunks();
    loadTestTone();
}

void RigDecoderPlugin::setParameter(std::int32_t index, float value) {
    ParameterizedEffect::setParameter(index, value);
    if (index == kSpeakerTest && value == 0.0f) restartTest.store(true, std::memory_order_relaxed);
}

void RigDecoderPlugin::writeDisplay(RigDisplay kind, float value, char* text) {
    switch (kind) {
        case RigDisplay::RigName: std::strcpy(text, "Pentagon"); break;
        case RigDisplay::BlendName: std::strcpy(text, "StrctSF "); break;
        case RigDisplay::Decibels: dB2string(value, text); break;
        case RigDisplay::Value: float2string(value, text); break;
    }
}

std::int32_t RigDecoderPlugin::getChunk(void** data, bool) {
    if (!chunk) chunk.reset(new (std::nothrow) unsigned char[kChunkSize]());
    if (!chunk) {
        *data = nullptr;
        return 0;
    }
    std::memset(chunk.get(), 0, kChunkSize);
    for (std::int32_t i = kRig; i <= kFirstOrder; ++i) {
        const float v = liveValue(i);
        std::memcpy(chunk.get() + 4 * i, &v, sizeof v);
    }
    std::strcpy(reinterpret_cast<char*>(chunk.get()) + kChunkTextOffset, "Basic");
    *data = chunk.get();
    return kChunkSize;
}

// Restores the rig, blend, volume and first-order values, in the current values and the
// current program (so that selecting that program again keeps them); the test parameters
// and the editor are left alone. Data too short to hold the four values is ignored.
std::int32_t RigDecoderPlugin::setChunk(void* data, std::int32_t byteSize, bool) {
    if (!data || byteSize < 16) return 0;
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::int32_t i = kRig; i <= kFirstOrder; ++i) {
        float v;
        std::memcpy(&v, bytes + 4 * i, sizeof v);
        storeValue(i, v);
    }
    return kChunkSize;
}

bool RigDecoderPlugin::getProductString(char* text) {
    std::strcpy(text, "Halvane");
    return true;
}

// Reads `testtone.wav` from the library's own folder once; every problem is shown to the
// user and leaves the plug-in working without a tone.
void RigDecoderPlugin::loadTestTone() {
    char folder[kPathSize];
    if (!rig::libraryFolder(folder, sizeof folder)) folder[0] = '\0';
    char fileName[kPathSize];
    std::snprintf(fileName, sizeof fileName, "%stesttone.wav", folder);
    std::FILE* file = std::fopen(fileName, "rb");
    if (!file) {
        char message[kPathSize + 128];
        std::snprintf(message, sizeof message, rig::kToneNotFoundFormat, fileName);
        rig::showToneMessage(message);
        return;
    }
    float toneRate = getSampleRate();
    const char* error = rig::readTestTone(file, tone, toneRate);
    std::fclose(file);
    setSampleRate(toneRate);
    if (error)
        rig::showToneMessage(error);
    else
        toneLoaded = true;
}

bool RigDecoderPlugin::FrameParameters::decodesLike(const FrameParameters& o) const {
    return !(test > 0.5f) && sameBits(rig, o.rig) && sameBits(blend, o.blend) && sameBits(volume, o.volume) &&
           sameBits(firstOrder, o.firstOrder);
}

RigDecoderPlugin::FrameParameters RigDecoderPlugin::readParameters() const {
    return {liveValue(kSpeakerTest), liveValue(kRig), liveValue(kBlend), liveValue(kVolume), liveValue(kFirstOrder)};
}

void RigDecoderPlugin::process(float** inputs, float** outputs, std::int32_t sampleFrames) {
    processReplacing(inputs, outputs, sampleFrames);
}

// Frames are either test frames or decoded; consecutive decoded frames that read the same
// parameters are decoded together.
void RigDecoderPlugin::processReplacing(float** inputs, float** outputs, std::int32_t sampleFrames) {
    if (!inputs || !outputs) return;
    std::int32_t frame = 0;
    while (frame < sampleFrames) {
        FrameParameters p = readParameters();
        if (p.test > 0.5f) {
            if (playTestFrame(p, outputs, frame)) {
                ++frame;
                continue;
            }
            p = readParameters();  // the test has just switched itself off: decode this frame
            decodeFrames(p, inputs, outputs, frame, 1);
            ++frame;
            continue;
        }
        std::int32_t end = frame + 1;
        while (end < sampleFrames && readParameters().decodesLike(p)) ++end;
        decodeFrames(p, inputs, outputs, frame, end - frame);
        frame = end;
    }
}

void RigDecoderPlugin::decodeFrames(const FrameParameters& p, float** inputs, float** outputs, std::int32_t start,
                                    std::int32_t frames) {
    if (p.rig == 0.0f) {
        rig::decodeStereo(inputs, outputs, start, frames, p.volume);
        return;
    }
    const rig::RigTable* table = rig::rigTableFor(p.rig, p.firstOrder == 1.0f);
    if (!table) {
        rig::silence(outputs, 0, start, frames);
        return;
    }
    matrix.prepare(*table, p.blend);
    matrix.decode(inputs, outputs, start, frames, p.volume);
}

// One frame of the loudspeaker test: the current speaker plays the next tone sample at the
// volume, every other output is silent. Answers false when the test has ended instead (no
// tone, an empty tone, a rig without speakers, or the last speaker done without loop); it
// then switches the test off through the host's automation, from this audio thread.
bool RigDecoderPlugin::playTestFrame(const FrameParameters& p, float** outputs, std::int32_t frame) {
    if (restartTest.exchange(false, std::memory_order_relaxed)) {
        currentSpeaker = 0;
        tonePosition = 0;
    }
    const int speakers = rig::speakerCountForRig(p.rig);
    const bool nothingToPlay = !toneLoaded || tone.length == 0 || speakers == 0;
    if (!nothingToPlay && currentSpeaker >= speakers && liveValue(kTestLoop) > 0.5f) currentSpeaker = 0;
    if (nothingToPlay || currentSpeaker >= speakers) {
        setParameterAutomated(kSpeakerTest, 0.0f);
        return false;
    }
    for (std::int32_t k = 0; k < kNumOutputs; ++k) outputs[k][frame] = 0.0f;
    outputs[currentSpeaker][frame] = tone.samples[tonePosition] * p.volume;
    if (++tonePosition >= tone.length) {
        ++currentSpeaker;
        tonePosition = 0;
    }
    return true;
}
