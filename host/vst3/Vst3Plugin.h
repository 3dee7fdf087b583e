// One VST 3 object presenting the library's VST 2 plug-in as a single component: the
// processor (IComponent, IAudioProcessor) and the edit controller (IEditController,
// IUnitInfo) in one object, so hosts reach the controller through queryInterface and
// getControllerClassId names none. Every call reaches the plug-in through its VST 2 record.
//
// Parameter IDs are the plug-in's parameter indices; a plug-in with more than one program
// also has a program-change parameter (kProgramParameterId) and one program list. Changes
// arriving with a process call are applied before the block, since the plug-ins read their
// parameters once per block. The VST 3 build also has a bypass parameter of its own
// (kBypassParameterId, see Vst3Bypass.h). Changes the plug-in makes itself while rendering
// go back to the host with the same process call (AudioThreadEdits). The interface methods are split over Vst3Plugin.cpp (identity,
// lifecycle, component), Vst3Processor.cpp, Vst3Parameters.cpp, Vst3Units.cpp and
// Vst3State.cpp.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "AudioThreadEdits.h"
#include "EditorEvents.h"
#include "LiveEffect.h"
#include "Vst3Bypass.h"
#include "Vst3ContextRequirements.h"
#include "Vst3Controller.h"
#include "Vst3Objects.h"
#include "Vst3View.h"

class Vst3EditorView;

constexpr vst3::ParamID kProgramParameterId = 0x50524F47;  // "PROG"
constexpr vst3::ProgramListID kProgramListId = 1;

class Vst3Plugin final : public vst3::IComponent,
                         public vst3::IAudioProcessor,
                         public vst3::IProcessContextRequirements,
                         public vst3::IEditController,
                         public vst3::IUnitInfo,
                         private EditListener {
public:
    // Creates an object and asks it for `iid`; the only reference is the one handed out.
    static vst3::tresult create(const vst3::TUID iid, void** object);

    // FUnknown
    vst3::tresult ORVA_VST3_CALL queryInterface(const vst3::TUID iid, void** object) override;
    vst3::uint32 ORVA_VST3_CALL addRef() override;
    vst3::uint32 ORVA_VST3_CALL release() override;

    // IPluginBase (shared by component and controller)
    vst3::tresult ORVA_VST3_CALL initialize(vst3::FUnknown* context) override;
    vst3::tresult ORVA_VST3_CALL terminate() override;

    // IComponent
    vst3::tresult ORVA_VST3_CALL getControllerClassId(vst3::TUID classId) override;
    vst3::tresult ORVA_VST3_CALL setIoMode(vst3::IoMode mode) override;
    vst3::int32 ORVA_VST3_CALL getBusCount(vst3::MediaType type, vst3::BusDirection direction) override;
    vst3::tresult ORVA_VST3_CALL getBusInfo(vst3::MediaType type, vst3::BusDirection direction, vst3::int32 index,
                                            vst3::BusInfo& bus) override;
    vst3::tresult ORVA_VST3_CALL getRoutingInfo(vst3::RoutingInfo& inInfo, vst3::RoutingInfo& outInfo) override;
    vst3::tresult ORVA_VST3_CALL activateBus(vst3::MediaType type, vst3::BusDirection direction, vst3::int32 index,
                                             vst3::TBool state) override;
    vst3::tresult ORVA_VST3_CALL setActive(vst3::TBool state) override;
    // Shared by component and controller: one object, one state.
    vst3::tresult ORVA_VST3_CALL setState(vst3::IBStream* state) override;
    vst3::tresult ORVA_VST3_CALL getState(vst3::IBStream* state) override;

    // IAudioProcessor
    vst3::tresult ORVA_VST3_CALL setBusArrangements(vst3::SpeakerArrangement* inputs, vst3::int32 numIns,
                                                    vst3::SpeakerArrangement* outputs, vst3::int32 numOuts) override;
    vst3::tresult ORVA_VST3_CALL getBusArrangement(vst3::BusDirection direction, vst3::int32 index,
                                                   vst3::SpeakerArrangement& arrangement) override;
    vst3::tresult ORVA_VST3_CALL canProcessSampleSize(vst3::int32 symbolicSampleSize) override;
    vst3::uint32 ORVA_VST3_CALL getLatencySamples() override;
    vst3::tresult ORVA_VST3_CALL setupProcessing(vst3::ProcessSetup& setup) override;
    vst3::tresult ORVA_VST3_CALL setProcessing(vst3::TBool state) override;
    vst3::tresult ORVA_VST3_CALL process(vst3::ProcessData& data) override;
    vst3::uint32 ORVA_VST3_CALL getTailSamples() override;

    // IProcessContextRequirements: the plug-ins read no transport information.
    vst3::uint32 ORVA_VST3_CALL getProcessContextRequirements() override { return 0; }

    // IEditController
    vst3::tresult ORVA_VST3_CALL setComponentState(vst3::IBStream* state) override;
    vst3::int32 ORVA_VST3_CALL getParameterCount() override;
    vst3::tresult ORVA_VST3_CALL getParameterInfo(vst3::int32 paramIndex, vst3::ParameterInfo& info) override;
    vst3::tresult ORVA_VST3_CALL getParamStringByValue(vst3::ParamID id, vst3::ParamValue valueNormalized,
                                                       vst3::String128 string) override;
    vst3::tresult ORVA_VST3_CALL getParamValueByString(vst3::ParamID id, vst3::TChar* string,
                                                       vst3::ParamValue& valueNormalized) override;
    vst3::ParamValue ORVA_VST3_CALL normalizedParamToPlain(vst3::ParamID id, vst3::ParamValue value) override;
    vst3::ParamValue ORVA_VST3_CALL plainParamToNormalized(vst3::ParamID id, vst3::ParamValue plain) override;
    vst3::ParamValue ORVA_VST3_CALL getParamNormalized(vst3::ParamID id) override;
    vst3::tresult ORVA_VST3_CALL setParamNormalized(vst3::ParamID id, vst3::ParamValue value) override;
    vst3::tresult ORVA_VST3_CALL setComponentHandler(vst3::IComponentHandler* handler) override;
    vst3::IPlugView* ORVA_VST3_CALL createView(vst3::FIDString name) override;

    // IUnitInfo
    vst3::int32 ORVA_VST3_CALL getUnitCount() override;
    vst3::tresult ORVA_VST3_CALL getUnitInfo(vst3::int32 unitIndex, vst3::UnitInfo& info) override;
    vst3::int32 ORVA_VST3_CALL getProgramListCount() override;
    vst3::tresult ORVA_VST3_CALL getProgramListInfo(vst3::int32 listIndex, vst3::ProgramListInfo& info) override;
    vst3::tresult ORVA_VST3_CALL getProgramName(vst3::ProgramListID listId, vst3::int32 programIndex,
                                                vst3::String128 name) override;
    vst3::tresult ORVA_VST3_CALL getProgramInfo(vst3::ProgramListID listId, vst3::int32 programIndex,
                                                vst3::CString attributeId, vst3::String128 attributeValue) override;
    vst3::tresult ORVA_VST3_CALL hasProgramPitchNames(vst3::ProgramListID listId, vst3::int32 programIndex) override;
    vst3::tresult ORVA_VST3_CALL getProgramPitchName(vst3::ProgramListID listId, vst3::int32 programIndex,
                                                     vst3::int16 midiPitch, vst3::String128 name) override;
    vst3::UnitID ORVA_VST3_CALL getSelectedUnit() override;
    vst3::tresult ORVA_VST3_CALL selectUnit(vst3::UnitID unitId) override;
    vst3::tresult ORVA_VST3_CALL getUnitByBus(vst3::MediaType type, vst3::BusDirection direction,
                                              vst3::int32 busIndex, vst3::int32 channel,
                                              vst3::UnitID& unitId) override;
    vst3::tresult ORVA_VST3_CALL setUnitProgramData(vst3::int32 listOrUnitId, vst3::int32 programIndex,
                                                    vst3::IBStream* data) override;

    // For the editor view.
    const EffectInstance* effect() const { return live_.effect.get(); }
    void viewClosed(const Vst3EditorView* view);
    // [ui-thread] Hands the editor's gestures and changes waiting since the last call to
    // the host's component handler.
    void sendEditorEvents();

private:
    template <typename Object>
    friend vst3::uint32 dropReference(Object* self, ReferenceCount& references);
    Vst3Plugin() = default;
    ~Vst3Plugin();
    Vst3Plugin(const Vst3Plugin&) = delete;
    Vst3Plugin& operator=(const Vst3Plugin&) = delete;

    void editEvent(const EditorEvent& event) override;
    std::int32_t channels(vst3::BusDirection direction) const;
    double sampleRate() const;
    std::int32_t maxBlock() const;
    bool hasProgramList() const;
    // The name of a program, read with all others on first use; empty when unknown.
    std::string programName(std::int32_t program);
    bool isPluginParameter(vst3::ParamID id) const;
    void applyParameterChanges(vst3::IParameterChanges* changes);
    void applyNormalized(vst3::ParamID id, vst3::ParamValue value);
    // The plug-in's own changes made while rendering, into the host's output list.
    void sendAudioThreadEdits(vst3::IParameterChanges* changes);
    bool bindAudio(const vst3::ProcessData& data, float**& inputs, float**& outputs) const;
    vst3::tresult applyStateFrom(vst3::IBStream* stream);

    ReferenceCount references_;
    LiveEffect live_;
    std::vector<std::string> programNames_;
    vst3::SpeakerArrangement arrangements_[2] = {};  // by direction
    vst3::ProcessSetup setup_{vst3::kRealtime, vst3::kSample32, 0, 0.0};
    bool active_ = false;
    vst3::IComponentHandler* handler_ = nullptr;  // referenced while set
    Vst3EditorView* view_ = nullptr;               // the open view, which holds a reference to this
    EditorEventQueue editorEvents_;
    AudioThreadEdits audioEdits_;
    BypassFade bypass_;
};
