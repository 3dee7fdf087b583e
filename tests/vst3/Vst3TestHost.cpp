#include "Vst3TestHost.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <map>
#include <thread>

#include "NameList.h"
#include "Vst3Strings.h"

using namespace vst3;

namespace vst3host {
namespace {

// Answers queryInterface for an object that offers FUnknown and the one interface `iid`.
template <typename Interface>
tresult offerOne(Interface* self, const Uid& own, const TUID iid, void** object) {
    if (!object) return kInvalidArgument;
    *object = nullptr;
    if (!kFUnknownIid.matches(iid) && !own.matches(iid)) return kNoInterface;
    *object = self;
    self->addRef();
    return kResultOk;
}

// The host context plug-ins are initialised with.
class HostApplication final : public IHostApplication {
public:
    tresult ORVA_VST3_CALL queryInterface(const TUID iid, void** object) override {
        return offerOne<IHostApplication>(this, kIHostApplicationIid, iid, object);
    }
    uint32 ORVA_VST3_CALL addRef() override { return 1; }
    uint32 ORVA_VST3_CALL release() override { return 1; }
    tresult ORVA_VST3_CALL getName(String128 name) override {
        copyUtf16("orva test host", name, 128);
        return kResultOk;
    }
    tresult ORVA_VST3_CALL createInstance(TUID, TUID, void** object) override {
        if (object) *object = nullptr;
        return kResultFalse;
    }
};

HostApplication hostApplication;

template <typename Interface>
Interface* query(FUnknown* object, const Uid& iid) {
    void* result = nullptr;
    if (!object || object->queryInterface(iid.tuid(), &result) != kResultOk) return nullptr;
    return static_cast<Interface*>(result);
}

using ModuleCall = bool (*)(void*);
using ModuleExitCall = bool (*)();
using FactoryCall = IPluginFactory* (*)();

// Each binary is loaded once and stays loaded for the rest of the test program, as a host
// keeps a library loaded while it uses it; every Module runs the entry and exit again. Many
// loads and unloads in one 32-bit Windows process (the combined test program) run out of
// what each load of a DLL with its own C++ runtime takes from the process and never returns.
std::shared_ptr<testhost::PluginLibrary> loadedLibrary(const std::string& binary, std::string& error) {
    static std::map<std::string, std::shared_ptr<testhost::PluginLibrary>> libraries;
    std::shared_ptr<testhost::PluginLibrary>& library = libraries[binary];
    if (!library) library = testhost::PluginLibrary::open(binary, &error);
    return library;
}

template <typename Function>
Function symbolOf(const testhost::PluginLibrary& library, const char* name) {
    return reinterpret_cast<Function>(reinterpret_cast<void*>(library.symbol(name)));
}

}  // namespace

std::vector<std::string> bundleNames() { return testhost::namesFromList(ORVA_VST3_BUNDLES); }

std::string bundlePath(const std::string& name) { return std::string(ORVA_VST3_DIST_DIR) + "/" + name + ".vst3"; }

std::string binaryPath(const std::string& name) {
    return bundlePath(name) + "/Contents/" + ORVA_VST3_ARCH_DIR + "/" + name + ORVA_VST3_SUFFIX;
}

std::string text(const char16* string) { return fromUtf16(string, 128); }

tresult MemoryStream::queryInterface(const TUID iid, void** object) {
    return offerOne<IBStream>(this, kIBStreamIid, iid, object);
}

tresult MemoryStream::read(void* buffer, int32 numBytes, int32* numBytesRead) {
    if (!buffer || numBytes < 0) return kInvalidArgument;
    const std::size_t count = std::min({std::size_t(numBytes), std::size_t(chunk_), bytes_.size() - position_});
    if (count > 0) std::memcpy(buffer, bytes_.data() + position_, count);
    position_ += count;
    if (numBytesRead) *numBytesRead = int32(count);
    return kResultOk;
}

tresult MemoryStream::write(void* buffer, int32 numBytes, int32* numBytesWritten) {
    if (!buffer || numBytes < 0) return kInvalidArgument;
    const std::size_t count = std::min(std::size_t(numBytes), std::size_t(chunk_));
    const auto* bytes = static_cast<const unsigned char*>(buffer);
    bytes_.resize(std::max(bytes_.size(), position_ + count));
    std::copy(bytes, bytes + count, bytes_.begin() + std::ptrdiff_t(position_));
    position_ += count;
    if (numBytesWritten) *numBytesWritten = int32(count);
    return kResultOk;
}

tresult MemoryStream::seek(int64 position, int32 mode, int64* result) {
    const int64 base = mode == kSeekSet ? 0 : mode == kSeekCur ? int64(position_) : int64(bytes_.size());
    if (base + position < 0 || base + position > int64(bytes_.size())) return kInvalidArgument;
    position_ = std::size_t(base + position);
    if (result) *result = int64(position_);
    return kResultOk;
}

tresult MemoryStream::tell(int64* position) {
    if (!position) return kInvalidArgument;
    *position = int64(position_);
    return kResultOk;
}

void ParameterChanges::add(ParamID id, double value, int32 offset) {
    int32 index = 0;
    IParamValueQueue* queue = addParameterData(id, index);
    queue->addPoint(offset, value, index);
}

tresult ParameterChanges::queryInterface(const TUID iid, void** object) {
    return offerOne<IParameterChanges>(this, kIParameterChangesIid, iid, object);
}

IParamValueQueue* ParameterChanges::getParameterData(int32 index) {
    return index >= 0 && std::size_t(index) < queues_.size() ? queues_[std::size_t(index)].get() : nullptr;
}

IParamValueQueue* ParameterChanges::addParameterData(const ParamID& id, int32& index) {
    for (std::size_t i = 0; i < queues_.size(); ++i)
        if (queues_[i]->getParameterId() == id) {
            index = int32(i);
            return queues_[i].get();
        }
    queues_.emplace_back(new Queue(id));
    index = int32(queues_.size() - 1);
    return queues_.back().get();
}

tresult ParameterChanges::Queue::queryInterface(const TUID iid, void** object) {
    return offerOne<IParamValueQueue>(this, kIParamValueQueueIid, iid, object);
}

tresult ParameterChanges::Queue::getPoint(int32 index, int32& offset, ParamValue& value) {
    if (index < 0 || std::size_t(index) >= points_.size()) return kInvalidArgument;
    offset = points_[std::size_t(index)].first;
    value = points_[std::size_t(index)].second;
    return kResultOk;
}

tresult ParameterChanges::Queue::addPoint(int32 offset, ParamValue value, int32& index) {
    points_.emplace_back(offset, value);
    index = int32(points_.size() - 1);
    return kResultOk;
}

tresult ComponentHandler::queryInterface(const TUID iid, void** object) {
    return offerOne<IComponentHandler>(this, kIComponentHandlerIid, iid, object);
}
tresult ComponentHandler::beginEdit(ParamID id) { return edits.push_back({Edit::Begin, id, 0.0}), kResultOk; }
tresult ComponentHandler::performEdit(ParamID id, ParamValue value) {
    return edits.push_back({Edit::Perform, id, value}), kResultOk;
}
tresult ComponentHandler::endEdit(ParamID id) { return edits.push_back({Edit::End, id, 0.0}), kResultOk; }
tresult ComponentHandler::restartComponent(int32 flags) { return restarts.push_back(flags), kResultOk; }

tresult Frame::queryInterface(const TUID iid, void** object) {
    if (!object) return kInvalidArgument;
    *object = nullptr;
    if (kFUnknownIid.matches(iid) || kIPlugFrameIid.matches(iid))
        *object = static_cast<IPlugFrame*>(this);
    else if (offersRunLoop_ && kIRunLoopIid.matches(iid))
        *object = static_cast<IRunLoop*>(this);
    else
        return kNoInterface;
    ++references;
    return kResultOk;
}

tresult Frame::resizeView(IPlugView* view, ViewRect* newSize) {
    if (!view || !newSize) return kInvalidArgument;
    ViewRect size = *newSize;
    const tresult accepted = view->onSize(&size);
    resizes.push_back({newSize->right - newSize->left, newSize->bottom - newSize->top, accepted});
    return accepted == kResultOk ? kResultTrue : kResultFalse;
}
tresult Frame::registerEventHandler(IEventHandler*, FileDescriptor) { return kNotImplemented; }
tresult Frame::unregisterEventHandler(IEventHandler*) { return kNotImplemented; }

tresult Frame::registerTimer(ITimerHandler* handler, TimerInterval) {
    if (!handler) return kInvalidArgument;
    timers.push_back(handler);
    return kResultOk;
}

tresult Frame::unregisterTimer(ITimerHandler* handler) {
    const auto found = std::find(timers.begin(), timers.end(), handler);
    if (found == timers.end()) return kInvalidArgument;
    timers.erase(found);
    return kResultOk;
}

void Frame::fireTimers(int rounds) const {
    for (int round = 0; round < rounds; ++round) {
        for (ITimerHandler* timer : std::vector<ITimerHandler*>(timers)) timer->onTimer();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

Module::Module(const std::string& binary) {
    library_ = loadedLibrary(binary, error_);
    if (!library_) return;
#if defined(_WIN32)
    const auto enter = symbolOf<ModuleExitCall>(*library_, "InitDll");
    entered_ = enter && enter();
#else
    const auto enter = symbolOf<ModuleCall>(*library_, "ModuleEntry");
    entered_ = enter && enter(nullptr);
#endif
    if (!entered_) {
        error_ = "module entry missing or failed";
        return;
    }
    const auto getFactory = symbolOf<FactoryCall>(*library_, "GetPluginFactory");
    factory_ = getFactory ? getFactory() : nullptr;
    if (!factory_) error_ = "no plug-in factory";
}

Module::~Module() {
    if (factory_) factory_->release();
    if (!entered_) return;
#if defined(_WIN32)
    const auto exit = symbolOf<ModuleExitCall>(*library_, "ExitDll");
#else
    const auto exit = symbolOf<ModuleExitCall>(*library_, "ModuleExit");
#endif
    if (exit) exit();
}

IPluginFactory2* Module::factory2() const { return query<IPluginFactory2>(factory_, kIPluginFactory2Iid); }
IPluginFactory3* Module::factory3() const { return query<IPluginFactory3>(factory_, kIPluginFactory3Iid); }

Uid Module::classId() const {
    PClassInfo info{};
    Uid uid{};
    if (factory_ && factory_->countClasses() == 1 && factory_->getClassInfo(0, &info) == kResultOk)
        std::memcpy(uid.bytes, info.cid, sizeof uid.bytes);
    return uid;
}

Instance::Instance(const Module& module) {
    if (!module.ok()) return;
    const Uid cid = module.classId();
    void* object = nullptr;
    if (module.factory()->createInstance(cid.tuid(), kIComponentIid.tuid(), &object) != kResultOk || !object) return;
    component_ = static_cast<IComponent*>(object);
    if (component_->initialize(&hostApplication) != kResultOk) return;
    processor_ = query<IAudioProcessor>(component_, kIAudioProcessorIid);
    controller_ = query<IEditController>(component_, kIEditControllerIid);
    units_ = query<IUnitInfo>(component_, kIUnitInfoIid);
    if (controller_) controller_->setComponentHandler(&handler_);
}

Instance::~Instance() {
    if (processing_) processor_->setProcessing(0);
    if (active_) component_->setActive(0);
    if (controller_) controller_->setComponentHandler(nullptr);
    if (component_) component_->terminate();
    for (FUnknown* reference : {static_cast<FUnknown*>(units_), static_cast<FUnknown*>(controller_),
                                static_cast<FUnknown*>(processor_), static_cast<FUnknown*>(component_)})
        if (reference) reference->release();
}

int32 Instance::channels(BusDirection direction) const {
    BusInfo info{};
    if (component_->getBusCount(kAudio, direction) < 1 || component_->getBusInfo(kAudio, direction, 0, info) != kResultOk)
        return 0;
    return info.channelCount;
}

bool Instance::activateAndStart(double sampleRate, int32 maxFrames) {
    ProcessSetup setup{kRealtime, kSample32, maxFrames, sampleRate};
    if (processor_->setupProcessing(setup) != kResultOk) return false;
    active_ = component_->setActive(1) == kResultOk;
    processing_ = active_ && processor_->setProcessing(1) == kResultOk;
    return processing_;
}

Block Instance::process(const Channels& inputs, int32 frames, IParameterChanges* changes, IParameterChanges* out) {
    const int32 ins = channels(kInput);
    const int32 outs = channels(kOutput);
    Channels in(std::size_t(ins), std::vector<float>(std::size_t(frames), 0.0f));
    for (std::size_t c = 0; c < std::min(in.size(), inputs.size()); ++c)
        std::copy_n(inputs[c].begin(), std::min(std::size_t(frames), inputs[c].size()), in[c].begin());
    Block block;
    block.outputs.assign(std::size_t(outs), std::vector<float>(std::size_t(frames), -999.0f));
    std::vector<float*> inPointers, outPointers;
    for (auto& channel : in) inPointers.push_back(channel.data());
    for (auto& channel : block.outputs) outPointers.push_back(channel.data());
    AudioBusBuffers inBus{};
    inBus.numChannels = ins;
    inBus.channelBuffers32 = inPointers.data();
    AudioBusBuffers outBus{};
    outBus.numChannels = outs;
    outBus.silenceFlags = ~uint64(0);
    outBus.channelBuffers32 = outPointers.data();
    ProcessData data{};
    data.processMode = kRealtime;
    data.symbolicSampleSize = kSample32;
    data.numSamples = frames;
    data.numInputs = ins ? 1 : 0;
    data.numOutputs = outs ? 1 : 0;
    data.inputs = ins ? &inBus : nullptr;
    data.outputs = outs ? &outBus : nullptr;
    data.inputParameterChanges = changes;
    data.outputParameterChanges = out;
    block.result = processor_->process(data);
    block.silenceFlags = outBus.silenceFlags;
    return block;
}

tresult Instance::processWithoutBuffers(int32 frames, IParameterChanges* changes) {
    ProcessData data{};
    data.symbolicSampleSize = kSample32;
    data.numSamples = frames;
    data.inputParameterChanges = changes;
    return processor_->process(data);
}

std::string Instance::valueText(ParamID id, double value) const {
    String128 string = {};
    return controller_->getParamStringByValue(id, value, string) == kResultOk ? text(string) : "<none>";
}

std::vector<unsigned char> Instance::saveState() const {
    MemoryStream stream({}, 5);
    return component_->getState(&stream) == kResultOk ? stream.bytes() : std::vector<unsigned char>();
}

tresult Instance::loadState(const std::vector<unsigned char>& bytes) const {
    MemoryStream stream(bytes);
    return component_->setState(&stream);
}

}  // namespace vst3host
