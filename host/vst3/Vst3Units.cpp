// IUnitInfo: one root unit and, for a plug-in with more than one program, one program list
// whose entries are the plug-in's programs, selected through the program-change parameter.
#include <exception>

#include "ProgramNames.h"
#include "Vst3Plugin.h"
#include "Vst3Strings.h"

using namespace vst3;

int32 Vst3Plugin::getUnitCount() { return 1; }

tresult Vst3Plugin::getUnitInfo(int32 unitIndex, UnitInfo& info) {
    if (unitIndex != 0) return kInvalidArgument;
    info = UnitInfo{};
    info.id = kRootUnitId;
    info.parentUnitId = kNoParentUnitId;
    copyUtf16("Root", info.name, 128);
    info.programListId = hasProgramList() ? kProgramListId : kNoProgramListId;
    return kResultOk;
}

std::string Vst3Plugin::programName(std::int32_t program) {
    if (programNames_.empty()) programNames_ = readProgramNames(*live_.effect);
    return program >= 0 && std::size_t(program) < programNames_.size() ? programNames_[std::size_t(program)] : "";
}

int32 Vst3Plugin::getProgramListCount() { return hasProgramList() ? 1 : 0; }

tresult Vst3Plugin::getProgramListInfo(int32 listIndex, ProgramListInfo& info) {
    if (listIndex != 0 || !hasProgramList()) return kInvalidArgument;
    info = ProgramListInfo{};
    info.id = kProgramListId;
    copyUtf16("Programs", info.name, 128);
    info.programCount = live_.effect->record().numPrograms;
    return kResultOk;
}

tresult Vst3Plugin::getProgramName(ProgramListID listId, int32 programIndex, String128 name) {
    if (!name || listId != kProgramListId || !hasProgramList() || programIndex < 0 ||
        programIndex >= live_.effect->record().numPrograms)
        return kInvalidArgument;
    try {
        copyUtf16(programName(programIndex), name, 128);
        return kResultOk;
    } catch (const std::exception&) {
        return kOutOfMemory;
    }
}

tresult Vst3Plugin::getProgramInfo(ProgramListID, int32, CString, String128) { return kResultFalse; }

tresult Vst3Plugin::hasProgramPitchNames(ProgramListID, int32) { return kResultFalse; }

tresult Vst3Plugin::getProgramPitchName(ProgramListID, int32, int16, String128) { return kResultFalse; }

UnitID Vst3Plugin::getSelectedUnit() { return kRootUnitId; }

tresult Vst3Plugin::selectUnit(UnitID unitId) { return unitId == kRootUnitId ? kResultOk : kInvalidArgument; }

tresult Vst3Plugin::getUnitByBus(MediaType type, BusDirection direction, int32 busIndex, int32 channel,
                                 UnitID& unitId) {
    if (busIndex != 0 || getBusCount(type, direction) != 1 || channel < 0 || channel >= channels(direction))
        return kInvalidArgument;
    unitId = kRootUnitId;
    return kResultOk;
}

tresult Vst3Plugin::setUnitProgramData(int32, int32, IBStream*) { return kNotImplemented; }
