#include "Vst3ClassInfo.h"

#include "EffectIdentity.h"

namespace {

Vst3ClassInfo info{};
bool described = false;

}  // namespace

bool describeVst3Class(const char* libraryName) {
    if (described) return true;
    EffectIdentity identity;
    if (!probeEffectIdentity(libraryName, identity)) return false;
    info.classId = vst3ClassIdFor(identity.uniqueId);
    info.name = identity.name;
    info.vendor = identity.vendor;
    info.version = identity.version;
    info.subCategories = identity.spatial ? "Fx|Spatial" : "Fx";
    described = true;
    return true;
}

const Vst3ClassInfo* vst3Class() { return described ? &info : nullptr; }
