#include "Vst3Plugin.h"

#include <cstring>
#include <new>

#include "Vst3Buses.h"
#include "Vst3ClassInfo.h"
#include "Vst3EditorView.h"
#include "Vst3Objects.h"
#include "Vst3Strings.h"

using namespace vst3;

tresult Vst3Plugin::create(const TUID iid, void** object) {
    auto* plugin = new (std::nothrow) Vst3Plugin();
    if (!plugin) return kOutOfMemory;
    const tresult result = plugin->queryInterface(iid, object);
    plugin->release();  // the creation reference; the object lives on only when handed out
    return result;
}

Vst3Plugin::~Vst3Plugin() { terminate(); }

tresult Vst3Plugin::queryInterface(const TUID iid, void** object) {
    void* found = nullptr;
    if (kFUnknownIid.matches(iid) || kIPluginBaseIid.matches(iid) || kIComponentIid.matches(iid))
        found = static_cast<IComponent*>(this);
    else if (kIAudioProcessorIid.matches(iid))
        found = static_cast<IAudioProcessor*>(this);
    else if (kIProcessContextRequirementsIid.matches(iid))
        found = static_cast<IProcessContextRequirements*>(this);
    else if (kIEditControllerIid.matches(iid))
        found = static_cast<IEditController*>(this);
    else if (kIUnitInfoIid.matches(iid))
        found = static_cast<IUnitInfo*>(this);
    return handOut(*this, found, object);
}

uint32 Vst3Plugin::addRef() { return references_.add(); }

uint32 Vst3Plugin::release() { return dropReference(this, references_); }

// Hosts may initialise the object once as component and once more as controller; the
// second call finds it ready.
tresult Vst3Plugin::initialize(FUnknown*) {
    if (live_.effect) return kResultOk;
    if (!live_.open()) return kInternalError;
    if (!audioEdits_.reset(live_.effect->record().numParams)) {
        live_.close();
        return kOutOfMemory;
    }
    const Vst3ClassInfo* declared = vst3Class();
    const PortSides ambix = declared ? declared->ambix : PortSides{};
    arrangements_[kInput] = busArrangement(live_.effect->record().numInputs, ambix.inputs);
    arrangements_[kOutput] = busArrangement(live_.effect->record().numOutputs, ambix.outputs);
    live_.effect->setEditListener(this);
    return kResultOk;
}

tresult Vst3Plugin::terminate() {
    if (view_) view_->removed();
    setComponentHandler(nullptr);
    if (!live_.effect) return kResultOk;
    setActive(false);
    live_.effect->setEditListener(nullptr);
    live_.close();
    return kResultOk;
}

// A single component: the controller is this object, reached through queryInterface.
tresult Vst3Plugin::getControllerClassId(TUID classId) {
    if (classId) std::memset(classId, 0, sizeof(TUID));
    return kResultFalse;
}

tresult Vst3Plugin::setIoMode(IoMode) { return kResultOk; }

std::int32_t Vst3Plugin::channels(BusDirection direction) const {
    if (!live_.effect) return 0;
    return direction == kInput ? live_.effect->record().numInputs : live_.effect->record().numOutputs;
}

int32 Vst3Plugin::getBusCount(MediaType type, BusDirection direction) {
    return type == kAudio && (direction == kInput || direction == kOutput) && channels(direction) > 0 ? 1 : 0;
}

tresult Vst3Plugin::getBusInfo(MediaType type, BusDirection direction, int32 index, BusInfo& bus) {
    if (index != 0 || getBusCount(type, direction) != 1) return kInvalidArgument;
    bus = BusInfo{};
    bus.mediaType = kAudio;
    bus.direction = direction;
    bus.channelCount = channels(direction);
    copyUtf16(direction == kInput ? "Input" : "Output", bus.name, 128);
    bus.busType = kMain;
    bus.flags = BusInfo::kDefaultActive;
    return kResultOk;
}

tresult Vst3Plugin::getRoutingInfo(RoutingInfo&, RoutingInfo&) { return kNotImplemented; }

tresult Vst3Plugin::activateBus(MediaType type, BusDirection direction, int32 index, TBool) {
    return index == 0 && getBusCount(type, direction) == 1 ? kResultOk : kInvalidArgument;
}

// Until the host's set-up arrives, the values hosts most often start with.
double Vst3Plugin::sampleRate() const { return setup_.sampleRate > 0.0 ? setup_.sampleRate : 44100.0; }
std::int32_t Vst3Plugin::maxBlock() const { return setup_.maxSamplesPerBlock > 0 ? setup_.maxSamplesPerBlock : 1024; }

tresult Vst3Plugin::setActive(TBool state) {
    if (!live_.effect) return kNotInitialized;
    if (state && !active_) {
        if (!bypass_.prepare(channels(kInput), maxBlock(), sampleRate())) return kOutOfMemory;
        live_.effect->dispatch(effSetSampleRate, 0, 0, nullptr, static_cast<float>(sampleRate()));
        live_.effect->dispatch(effSetBlockSize, 0, maxBlock());
        live_.effect->dispatch(effMainsChanged, 0, 1);
    } else if (!state && active_) {
        live_.effect->dispatch(effMainsChanged, 0, 0);
    }
    active_ = state != 0;
    return kResultOk;
}

// The plug-in has already stored a changed value. One made while rendering reaches the host
// with the process call's output changes; one from the editor (UI thread) at the editor's
// next idle call, on the UI thread as the component handler requires.
void Vst3Plugin::editEvent(const EditorEvent& event) {
    if (!audioEdits_.take(event)) editorEvents_.push(event);
}

void Vst3Plugin::sendEditorEvents() {
    EditorEvent event{};
    while (editorEvents_.front(event)) {
        editorEvents_.pop();
        if (!handler_) continue;
        const auto id = static_cast<ParamID>(event.index);
        switch (event.type) {
            case EditorEvent::Type::GestureBegin: handler_->beginEdit(id); break;
            case EditorEvent::Type::Value: handler_->performEdit(id, plainParamToNormalized(id, event.value)); break;
            case EditorEvent::Type::GestureEnd: handler_->endEdit(id); break;
        }
    }
}

void Vst3Plugin::viewClosed(const Vst3EditorView* view) {
    if (view_ == view) view_ = nullptr;
}
