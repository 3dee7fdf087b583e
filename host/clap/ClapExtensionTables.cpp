#include "ClapExtensionTables.h"

#include <cstring>

const void* clapExtension(const char* id, bool hasEditor) {
    if (!id) return nullptr;
    if (std::strcmp(id, clap::kExtAudioPorts) == 0) return &clapAudioPorts;
    if (std::strcmp(id, clap::kExtAmbisonic) == 0 || std::strcmp(id, clap::kExtAmbisonicDraft) == 0)
        return &clapAmbisonic;
    if (std::strcmp(id, clap::kExtParams) == 0) return &clapParams;
    if (std::strcmp(id, clap::kExtState) == 0) return &clapState;
    if (std::strcmp(id, clap::kExtLatency) == 0) return &clapLatency;
    if (hasEditor && std::strcmp(id, clap::kExtGui) == 0) return &clapGui;
    if (hasEditor && std::strcmp(id, clap::kExtTimerSupport) == 0) return &clapTimerSupport;
    return nullptr;
}
