#include "Vst3ClassInfo.h"

#include "EffectIdentity.h"

namespace {

Vst3ClassInfo info{};
bool described = false;

}  // namespace

vst3::Uid vst3ClassIdFor(vst3::int32 uniqueId) {
    return vst3::Uid::fromWords(0x4F525641, 0x2D565354, 0x332D4944, static_cast<vst3::uint32>(uniqueId));
}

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
