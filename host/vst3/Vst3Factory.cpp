#include "Vst3Factory.h"

#include <exception>

#include "Vst3ClassInfo.h"
#include "Vst3Plugin.h"
#include "Vst3Strings.h"

using namespace vst3;

namespace {

template <typename Info>
void fillCommon(Info& info, const Vst3ClassInfo& cls) {
    for (int i = 0; i < 16; ++i) info.cid[i] = static_cast<char>(cls.classId.bytes[i]);
    info.cardinality = kManyInstances;
    copyText(kAudioModuleClass, info.category, sizeof info.category);
}

class Factory final : public IPluginFactory3 {
public:
    tresult ORVA_VST3_CALL queryInterface(const TUID iid, void** object) override {
        if (!object) return kInvalidArgument;
        *object = nullptr;
        if (!kFUnknownIid.matches(iid) && !kIPluginFactoryIid.matches(iid) && !kIPluginFactory2Iid.matches(iid) &&
            !kIPluginFactory3Iid.matches(iid))
            return kNoInterface;
        *object = static_cast<IPluginFactory3*>(this);
        return kResultOk;
    }
    uint32 ORVA_VST3_CALL addRef() override { return 1; }
    uint32 ORVA_VST3_CALL release() override { return 1; }

    tresult ORVA_VST3_CALL getFactoryInfo(PFactoryInfo* info) override {
        const Vst3ClassInfo* cls = vst3Class();
        if (!info) return kInvalidArgument;
        if (!cls) return kNotInitialized;
        *info = PFactoryInfo{};
        copyText(cls->vendor, info->vendor, sizeof info->vendor);
        info->flags = PFactoryInfo::kUnicode;
        return kResultOk;
    }
    int32 ORVA_VST3_CALL countClasses() override { return vst3Class() ? 1 : 0; }

    tresult ORVA_VST3_CALL getClassInfo(int32 index, PClassInfo* info) override {
        const Vst3ClassInfo* cls = vst3Class();
        if (!info || index != 0 || !cls) return kInvalidArgument;
        *info = PClassInfo{};
        fillCommon(*info, *cls);
        copyText(cls->name, info->name, sizeof info->name);
        return kResultOk;
    }
    tresult ORVA_VST3_CALL getClassInfo2(int32 index, PClassInfo2* info) override {
        const Vst3ClassInfo* cls = vst3Class();
        if (!info || index != 0 || !cls) return kInvalidArgument;
        *info = PClassInfo2{};
        fillCommon(*info, *cls);
        copyText(cls->name, info->name, sizeof info->name);
        copyText(cls->subCategories, info->subCategories, sizeof info->subCategories);
        copyText(cls->vendor, info->vendor, sizeof info->vendor);
        copyText(cls->version, info->version, sizeof info->version);
        copyText(kSdkVersionText, info->sdkVersion, sizeof info->sdkVersion);
        return kResultOk;
    }
    tresult ORVA_VST3_CALL getClassInfoUnicode(int32 index, PClassInfoW* info) override {
        const Vst3ClassInfo* cls = vst3Class();
        if (!info || index != 0 || !cls) return kInvalidArgument;
        *info = PClassInfoW{};
        fillCommon(*info, *cls);
        copyUtf16(cls->name, info->name, 64);
        copyText(cls->subCategories, info->subCategories, sizeof info->subCategories);
        copyUtf16(cls->vendor, info->vendor, 64);
        copyUtf16(cls->version, info->version, 64);
        copyUtf16(kSdkVersionText, info->sdkVersion, 64);
        return kResultOk;
    }
    tresult ORVA_VST3_CALL setHostContext(FUnknown*) override { return kResultOk; }

    tresult ORVA_VST3_CALL createInstance(FIDString cid, FIDString iid, void** object) override {
        if (!object) return kInvalidArgument;
        *object = nullptr;
        const Vst3ClassInfo* cls = vst3Class();
        if (!cid || !iid || !cls) return kInvalidArgument;
        if (!cls->classId.matches(cid)) return kNoInterface;
        return Vst3Plugin::create(iid, object);
    }
};

Factory factory;

}  // namespace

IPluginFactory* vst3Factory(const DeliverableInfo& declared, PortSides ambix) {
    try {
        return describeVst3Class(declared, ambix) ? &factory : nullptr;
    } catch (const std::exception&) {
        return nullptr;
    }
}
