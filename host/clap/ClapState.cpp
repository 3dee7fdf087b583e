// The state extension: the plug-in's state (EffectState) through the host's streams.
#include <exception>

#include "ClapExtensionTables.h"
#include "ClapPlugin.h"
#include "EffectState.h"
#include "StateFormat.h"

namespace {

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

}  // namespace

const clap::PluginState clapState = {
    [](const clap::Plugin* plugin, const clap::OutputStream* stream) {
        const EffectInstance* effect = ClapPlugin::of(plugin)->effectOffAudioThread();
        if (!effect || !stream || !stream->write) return false;
        try {
            const std::vector<unsigned char> bytes = saveEffectState(*effect);
            return !bytes.empty() && writeAll(*stream, bytes);
        } catch (const std::exception&) {
            return false;
        }
    },
    [](const clap::Plugin* plugin, const clap::InputStream* stream) {
        const ClapPlugin* self = ClapPlugin::of(plugin);
        const EffectInstance* effect = self->effectOffAudioThread();
        if (!effect || !stream || !stream->read) return false;
        try {
            std::vector<unsigned char> bytes;
            return readAll(*stream, bytes) && loadEffectState(*effect, self->params(), bytes);
        } catch (const std::exception&) {
            return false;
        }
    },
};
