#include "EffectIdentity.h"

#include <exception>

#include "EffectInstance.h"

bool probeEffectIdentity(EffectIdentity& identity) {
    try {
        const auto probe = EffectInstance::create();
        if (!probe) return false;
        identity.uniqueId = probe->record().uniqueID;
        return true;
    } catch (const std::exception&) {
        return false;
    }
}
