// The state extension: saves the plug-in's chunk when it keeps its programs as chunks, else
// the current program's parameter values, and loads only a state that decodes completely,
// so a damaged one changes nothing.
#include <exception>

#include "ClapExtensionTables.h"
#include "ClapPlugin.h"
#include "StateFormat.h"

namespace {

bool keepsChunks(const EffectInstance& effect) { return (effect.record().flags & effFlagsProgramChunks) != 0; }

std::vector<unsigned char> currentState(const EffectInstance& effect) {
    if (keepsChunks(effect)) {
        void* chunk = nullptr;
        const std::intptr_t size = effect.dispatch(effGetChunk, 1, 0, &chunk);  // 1: the current program
        if (size <= 0 || !chunk) return {};
        return statefmt::encode(statefmt::Kind::Chunk, static_cast<const unsigned char*>(chunk), std::size_t(size));
    }
    std::vector<float> values(static_cast<std::size_t>(effect.record().numParams));
    for (std::size_t i = 0; i < values.size(); ++i) values[i] = effect.parameter(static_cast<std::int32_t>(i));
    return statefmt::encodeValues(values);
}

bool writeAll(const clap::OutputStream& stream, const std::vector<unsigned char>& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const std::int64_t written = stream.write(&stream, bytes.data() + done, bytes.size() - done);
        if (written <= 0) return false;
        done += static_cast<std::size_t>(written);
    }
    return true;
}

bool readAll(const clap::InputStream& stream, std::vector<unsigned char>& bytes) {
    unsigned char block[4096];
    for (;;) {
        const std::int64_t got = stream.read(&stream, block, sizeof block);
        if (got < 0) return false;
        if (got == 0) return true;
        bytes.insert(bytes.end(), block, block + got);
        if (bytes.size() > statefmt::kMaxBytes) return false;
    }
}

bool applyState(const EffectInstance& effect, const std::vector<unsigned char>& bytes) {
    statefmt::Kind kind;
    std::vector<unsigned char> payload;
    if (!statefmt::decode(bytes, kind, payload)) return false;
    if (keepsChunks(effect)) {
        if (kind != statefmt::Kind::Chunk || payload.empty()) return false;
        return effect.dispatch(effSetChunk, 1, static_cast<std::intptr_t>(payload.size()), payload.data()) != 0;
    }
    std::vector<float> values;
    if (kind != statefmt::Kind::Values ||
        !statefmt::decodeValues(payload, static_cast<std::size_t>(effect.record().numParams), values))
        return false;
    for (std::size_t i = 0; i < values.size(); ++i) effect.setParameter(static_cast<std::int32_t>(i), values[i]);
    return true;
}

}  // namespace

const clap::PluginState clapState = {
    [](const clap::Plugin* plugin, const clap::OutputStream* stream) {
        const EffectInstance* effect = ClapPlugin::of(plugin)->effectOffAudioThread();
        if (!effect || !stream || !stream->write) return false;
        try {
            const std::vector<unsigned char> bytes = currentState(*effect);
            return !bytes.empty() && writeAll(*stream, bytes);
        } catch (const std::exception&) {
            return false;
        }
    },
    [](const clap::Plugin* plugin, const clap::InputStream* stream) {
        const EffectInstance* effect = ClapPlugin::of(plugin)->effectOffAudioThread();
        if (!effect || !stream || !stream->read) return false;
        try {
            std::vector<unsigned char> bytes;
            return readAll(*stream, bytes) && applyState(*effect, bytes);
        } catch (const std::exception&) {
            return false;
        }
    },
};
