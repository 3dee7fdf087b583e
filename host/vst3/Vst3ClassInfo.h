// The library's one VST 3 class: its class ID, derived from the plug-in's VST 2 unique ID
// so that it never changes between builds, and the texts the factory reports, as the build
// declares them (DeliverableInfo).
//
// Class ID: the words 0x4F525641 0x2D565354 0x332D4944 ("ORVA-VST3-ID"), then the unique
// ID as the fourth word, laid out by the format's byte-order rule (vst3::Uid::fromWords),
// so its text form is the same on every platform.
#pragma once

#include <string>

#include "PortSides.h"
#include "Vst3Base.h"

struct DeliverableInfo;

struct Vst3ClassInfo {
    vst3::Uid classId;
    std::string name;
    std::string vendor;
    std::string version;
    std::string subCategories;  // "Fx|Spatial|Surround", ...
    PortSides ambix;            // the buses the build declares AmbiX
};

constexpr vst3::Uid vst3ClassIdFor(vst3::int32 uniqueId) {
    return vst3::Uid::fromWords(0x4F525641, 0x2D565354, 0x332D4944, static_cast<vst3::uint32>(uniqueId));
}

// Describes the class once, with the sides whose buses carry AmbiX; false when the
// plug-in cannot be created.
bool describeVst3Class(const DeliverableInfo& declared, PortSides ambix);
// Null before describeVst3Class has succeeded.
const Vst3ClassInfo* vst3Class();

// The category of every class of this suite: processor and controller in one object.
constexpr const char* kAudioModuleClass = "Audio Module Class";
// The interface version the class records name.
constexpr const char* kSdkVersionText = "VST 3.7.0";
