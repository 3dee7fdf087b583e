#include "Vst3ClassInfo.h"

#include "DeliverableInfo.h"
#include "EffectIdentity.h"

namespace {

Vst3ClassInfo info{};
bool described = false;

}  // namespace

bool describeVst3Class(const DeliverableInfo& declared, PortSides ambix) {
    if (described) return true;
    EffectIdentity identity;
    if (!probeEffectIdentity(identity)) return false;
    info.classId = vst3ClassIdFor(identity.uniqueId);
    info.name = declared.name;
    info.vendor = declared.vendor;
    info.version = declared.version;
    info.subCategories = declared.vst3Categories;
    info.ambix = ambix;
    described = true;
    return true;
}

const Vst3ClassInfo* vst3Class() { return described ? &info : nullptr; }
