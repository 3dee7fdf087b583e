// The edit-controller side of the VST 3 interface: parameters, the host's component handler
// that receives edits, and the unit interface that lists programs. Written from the format's
// public documentation.
#pragma once

#include "Vst3Processing.h"

namespace vst3 {

using UnitID = int32;
using ProgramListID = int32;
using TChar = char16;
using CString = const char8*;

constexpr UnitID kRootUnitId = 0;
constexpr UnitID kNoParentUnitId = -1;
constexpr ProgramListID kNoProgramListId = -1;

struct ParameterInfo {
    enum Flags : int32 {
        kNoFlags = 0,
        kCanAutomate = 1 << 0,
        kIsReadOnly = 1 << 1,
        kIsWrapAround = 1 << 2,
        kIsList = 1 << 3,
        kIsHidden = 1 << 4,
        kIsProgramChange = 1 << 15,
        kIsBypass = 1 << 16,
    };
    ParamID id;
    String128 title;
    String128 shortTitle;
    String128 units;
    int32 stepCount;  // 0: continuous
    ParamValue defaultNormalizedValue;
    UnitID unitId;
    int32 flags;
};

class IPlugView;

class IComponentHandler : public FUnknown {
public:
    // restartComponent flags
    enum RestartFlags : int32 { kReloadComponent = 1 << 0, kParamValuesChanged = 1 << 2 };
    virtual tresult ORVA_VST3_CALL beginEdit(ParamID id) = 0;
    virtual tresult ORVA_VST3_CALL performEdit(ParamID id, ParamValue valueNormalized) = 0;
    virtual tresult ORVA_VST3_CALL endEdit(ParamID id) = 0;
    virtual tresult ORVA_VST3_CALL restartComponent(int32 flags) = 0;
};
constexpr Uid kIComponentHandlerIid = Uid::fromWords(0x93A0BEA3, 0x0BD045DB, 0x8E890B0C, 0xC1E46AC6);

class IEditController : public IPluginBase {
public:
    virtual tresult ORVA_VST3_CALL setComponentState(IBStream* state) = 0;
    virtual tresult ORVA_VST3_CALL setState(IBStream* state) = 0;
    virtual tresult ORVA_VST3_CALL getState(IBStream* state) = 0;
    virtual int32 ORVA_VST3_CALL getParameterCount() = 0;
    virtual tresult ORVA_VST3_CALL getParameterInfo(int32 paramIndex, ParameterInfo& info) = 0;
    virtual tresult ORVA_VST3_CALL getParamStringByValue(ParamID id, ParamValue valueNormalized,
                                                         String128 string) = 0;
    virtual tresult ORVA_VST3_CALL getParamValueByString(ParamID id, TChar* string,
                                                         ParamValue& valueNormalized) = 0;
    virtual ParamValue ORVA_VST3_CALL normalizedParamToPlain(ParamID id, ParamValue valueNormalized) = 0;
    virtual ParamValue ORVA_VST3_CALL plainParamToNormalized(ParamID id, ParamValue plainValue) = 0;
    virtual ParamValue ORVA_VST3_CALL getParamNormalized(ParamID id) = 0;
    virtual tresult ORVA_VST3_CALL setParamNormalized(ParamID id, ParamValue value) = 0;
    virtual tresult ORVA_VST3_CALL setComponentHandler(IComponentHandler* handler) = 0;
    virtual IPlugView* ORVA_VST3_CALL createView(FIDString name) = 0;
};
constexpr Uid kIEditControllerIid = Uid::fromWords(0xDCD7BBE3, 0x7742448D, 0xA874AACC, 0x979C759E);

struct UnitInfo {
    UnitID id;
    UnitID parentUnitId;
    String128 name;
    ProgramListID programListId;
};

struct ProgramListInfo {
    ProgramListID id;
    String128 name;
    int32 programCount;
};

class IUnitInfo : public FUnknown {
public:
    virtual int32 ORVA_VST3_CALL getUnitCount() = 0;
    virtual tresult ORVA_VST3_CALL getUnitInfo(int32 unitIndex, UnitInfo& info) = 0;
    virtual int32 ORVA_VST3_CALL getProgramListCount() = 0;
    virtual tresult ORVA_VST3_CALL getProgramListInfo(int32 listIndex, ProgramListInfo& info) = 0;
    virtual tresult ORVA_VST3_CALL getProgramName(ProgramListID listId, int32 programIndex, String128 name) = 0;
    virtual tresult ORVA_VST3_CALL getProgramInfo(ProgramListID listId, int32 programIndex, CString attributeId,
                                                  String128 attributeValue) = 0;
    virtual tresult ORVA_VST3_CALL hasProgramPitchNames(ProgramListID listId, int32 programIndex) = 0;
    virtual tresult ORVA_VST3_CALL getProgramPitchName(ProgramListID listId, int32 programIndex, int16 midiPitch,
                                                       String128 name) = 0;
    virtual UnitID ORVA_VST3_CALL getSelectedUnit() = 0;
    virtual tresult ORVA_VST3_CALL selectUnit(UnitID unitId) = 0;
    virtual tresult ORVA_VST3_CALL getUnitByBus(MediaType type, BusDirection direction, int32 busIndex,
                                                int32 channel, UnitID& unitId) = 0;
    virtual tresult ORVA_VST3_CALL setUnitProgramData(int32 listOrUnitId, int32 programIndex, IBStream* data) = 0;
};
constexpr Uid kIUnitInfoIid = Uid::fromWords(0x3D4BD6B5, 0x913A4FD2, 0xA886E768, 0xA5EB92C1);

static_assert(offsetof(ParameterInfo, stepCount) == 772 && offsetof(ParameterInfo, defaultNormalizedValue) == 776 &&
                  sizeof(ParameterInfo) == 792,
              "ParameterInfo layout");
static_assert(sizeof(UnitInfo) == 268, "UnitInfo layout");
static_assert(sizeof(ProgramListInfo) == 264, "ProgramListInfo layout");

}  // namespace vst3
