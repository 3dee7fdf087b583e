#include "EffectIdentity.h"

#include <exception>

#include "EffectInstance.h"

namespace {

// B-format widths: four channels (first order) and nine (second order).
bool carriesBFormat(std::int32_t channels) { return channels == 4 || channels == 9; }

bool isSpatial(const EffectInstance& probe) {
    const AEffect& record = probe.record();
    const std::intptr_t category = probe.dispatch(effGetPlugCategory);
    return category == kPlugCategSpacializer || category == kPlugSurroundFx || carriesBFormat(record.numInputs) ||
           carriesBFormat(record.numOutputs);
}

std::string firstNonEmpty(const std::string& a, const std::string& b, const char* fallback) {
    return !a.empty() ? a : (!b.empty() ? b : std::string(fallback));
}

}  // namespace

bool probeEffectIdentity(const char* libraryName, EffectIdentity& identity) {
    try {
        const auto probe = EffectInstance::create();
        if (!probe) return false;
        identity.name = firstNonEmpty(probe->text(effGetEffectName), probe->text(effGetProductString), libraryName);
        identity.vendor = probe->text(effGetVendorString);
        identity.version = std::to_string(probe->dispatch(effGetVendorVersion));
        identity.uniqueId = probe->record().uniqueID;
        identity.spatial = isSpatial(*probe);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}
