// A small VST 3 host for tests: loads a built bundle's binary as hosts do (module entry,
// GetPluginFactory, class info, createInstance, initialize with a host context), sets the
// bus arrangements, set-up, activation and processing state, runs blocks with parameter
// changes, saves and loads state through memory streams, and offers a plug-in view a frame
// with a run loop whose timers the test fires.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "TestHost.h"
#include "Vst3Controller.h"
#include "Vst3View.h"

namespace vst3host {

using Channels = std::vector<std::vector<float>>;

// The VST 3 deliverables this build made (from the build system), their bundle folders
// and the binaries inside them.
std::vector<std::string> bundleNames();
std::string bundlePath(const std::string& name);
std::string binaryPath(const std::string& name);

// A byte stream over memory that moves at most `chunk` bytes per call, as a host reading
// from or writing to a slow source may.
class MemoryStream final : public vst3::IBStream {
public:
    explicit MemoryStream(std::vector<unsigned char> bytes = {}, vst3::int32 chunk = 7)
        : bytes_(std::move(bytes)), chunk_(chunk) {}
    const std::vector<unsigned char>& bytes() const { return bytes_; }

    vst3::tresult ORVA_VST3_CALL queryInterface(const vst3::TUID iid, void** object) override;
    vst3::uint32 ORVA_VST3_CALL addRef() override { return 1; }
    vst3::uint32 ORVA_VST3_CALL release() override { return 1; }
    vst3::tresult ORVA_VST3_CALL read(void* buffer, vst3::int32 numBytes, vst3::int32* numBytesRead) override;
    vst3::tresult ORVA_VST3_CALL write(void* buffer, vst3::int32 numBytes, vst3::int32* numBytesWritten) override;
    vst3::tresult ORVA_VST3_CALL seek(vst3::int64 position, vst3::int32 mode, vst3::int64* result) override;
    vst3::tresult ORVA_VST3_CALL tell(vst3::int64* position) override;

private:
    std::vector<unsigned char> bytes_;
    std::size_t position_ = 0;
    vst3::int32 chunk_;
};

// Parameter changes for one block: one queue per parameter, points at sample offsets.
class ParameterChanges final : public vst3::IParameterChanges {
public:
    ParameterChanges() = default;
    ParameterChanges(const ParameterChanges&) = delete;
    ParameterChanges& operator=(const ParameterChanges&) = delete;
    void add(vst3::ParamID id, double value, vst3::int32 offset = 0);

    vst3::tresult ORVA_VST3_CALL queryInterface(const vst3::TUID iid, void** object) override;
    vst3::uint32 ORVA_VST3_CALL addRef() override { return 1; }
    vst3::uint32 ORVA_VST3_CALL release() override { return 1; }
    vst3::int32 ORVA_VST3_CALL getParameterCount() override { return vst3::int32(queues_.size()); }
    vst3::IParamValueQueue* ORVA_VST3_CALL getParameterData(vst3::int32 index) override;
    vst3::IParamValueQueue* ORVA_VST3_CALL addParameterData(const vst3::ParamID& id, vst3::int32& index) override;

private:
    class Queue final : public vst3::IParamValueQueue {
    public:
        explicit Queue(vst3::ParamID id) : id_(id) {}
        vst3::tresult ORVA_VST3_CALL queryInterface(const vst3::TUID iid, void** object) override;
        vst3::uint32 ORVA_VST3_CALL addRef() override { return 1; }
        vst3::uint32 ORVA_VST3_CALL release() override { return 1; }
        vst3::ParamID ORVA_VST3_CALL getParameterId() override { return id_; }
        vst3::int32 ORVA_VST3_CALL getPointCount() override { return vst3::int32(points_.size()); }
        vst3::tresult ORVA_VST3_CALL getPoint(vst3::int32 index, vst3::int32& offset, vst3::ParamValue& value) override;
        vst3::tresult ORVA_VST3_CALL addPoint(vst3::int32 offset, vst3::ParamValue value, vst3::int32& index) override;

    private:
        vst3::ParamID id_;
        std::vector<std::pair<vst3::int32, double>> points_;
    };
    std::vector<std::unique_ptr<Queue>> queues_;
};

// An edit the plug-in handed the host's component handler.
struct Edit {
    enum Kind { Begin, Perform, End } kind;
    vst3::ParamID id;
    double value;
};

// The host's component handler: records edits and restart requests.
class ComponentHandler final : public vst3::IComponentHandler {
public:
    vst3::tresult ORVA_VST3_CALL queryInterface(const vst3::TUID iid, void** object) override;
    vst3::uint32 ORVA_VST3_CALL addRef() override { return ++references; }
    vst3::uint32 ORVA_VST3_CALL release() override { return --references; }
    vst3::tresult ORVA_VST3_CALL beginEdit(vst3::ParamID id) override;
    vst3::tresult ORVA_VST3_CALL performEdit(vst3::ParamID id, vst3::ParamValue value) override;
    vst3::tresult ORVA_VST3_CALL endEdit(vst3::ParamID id) override;
    vst3::tresult ORVA_VST3_CALL restartComponent(vst3::int32 flags) override;

    std::vector<Edit> edits;
    std::vector<vst3::int32> restarts;
    int references = 0;
};

// The frame around a view, with the host's run loop (as Linux hosts offer it): timers the
// view registers are kept, and fireTimers calls them. A resize request is recorded and
// answered as a host does: the window takes the size, then the view's onSize is called,
// and the request succeeds when the view accepts it.
class Frame final : public vst3::IPlugFrame, public vst3::IRunLoop {
public:
    explicit Frame(bool offersRunLoop = true) : offersRunLoop_(offersRunLoop) {}
    vst3::tresult ORVA_VST3_CALL queryInterface(const vst3::TUID iid, void** object) override;
    vst3::uint32 ORVA_VST3_CALL addRef() override { return ++references; }
    vst3::uint32 ORVA_VST3_CALL release() override { return --references; }
    vst3::tresult ORVA_VST3_CALL resizeView(vst3::IPlugView* view, vst3::ViewRect* newSize) override;
    vst3::tresult ORVA_VST3_CALL registerEventHandler(vst3::IEventHandler* handler, vst3::FileDescriptor fd) override;
    vst3::tresult ORVA_VST3_CALL unregisterEventHandler(vst3::IEventHandler* handler) override;
    vst3::tresult ORVA_VST3_CALL registerTimer(vst3::ITimerHandler* handler, vst3::TimerInterval ms) override;
    vst3::tresult ORVA_VST3_CALL unregisterTimer(vst3::ITimerHandler* handler) override;

    // Calls every registered timer `rounds` times, 10 ms apart.
    void fireTimers(int rounds) const;
    std::vector<vst3::ITimerHandler*> timers;
    int references = 0;
    struct Resize {
        vst3::int32 width;
        vst3::int32 height;
        vst3::tresult onSizeResult;
    };
    std::vector<Resize> resizes;

private:
    bool offersRunLoop_;
};

// A bundle binary whose module entry has run; its exit runs on destruction. The binary
// itself stays loaded for the test program's lifetime (see loadedLibrary).
class Module {
public:
    explicit Module(const std::string& binary);
    ~Module();
    bool ok() const { return factory_ != nullptr; }
    const std::string& error() const { return error_; }
    vst3::IPluginFactory* factory() const { return factory_; }
    // The factory's newer versions; null when it does not offer them.
    vst3::IPluginFactory2* factory2() const;
    vst3::IPluginFactory3* factory3() const;
    // The class ID of the one class; all zero when there is none.
    vst3::Uid classId() const;

private:
    std::shared_ptr<testhost::PluginLibrary> library_;
    vst3::IPluginFactory* factory_ = nullptr;
    bool entered_ = false;
    std::string error_;
};

struct Block {
    Channels outputs;
    vst3::tresult result = vst3::kInternalError;
    vst3::uint64 silenceFlags = ~vst3::uint64(0);
};

// One created and initialised instance of a module's class, reached through its
// component, processor, controller and unit interfaces; stopped, terminated and released
// on destruction.
class Instance {
public:
    explicit Instance(const Module& module);
    ~Instance();
    Instance(const Instance&) = delete;
    Instance& operator=(const Instance&) = delete;
    bool ok() const { return component_ && processor_ && controller_; }
    vst3::IComponent& component() const { return *component_; }
    vst3::IAudioProcessor& processor() const { return *processor_; }
    vst3::IEditController& controller() const { return *controller_; }
    vst3::IUnitInfo* units() const { return units_; }
    ComponentHandler& handler() { return handler_; }

    // The channel count of the main audio bus (0 without one).
    vst3::int32 channels(vst3::BusDirection direction) const;
    // Default arrangements, set-up (32-bit, realtime), activation and processing.
    bool activateAndStart(double sampleRate, vst3::int32 maxFrames);
    // Runs one block; inputs missing or shorter than `frames` are silence, outputs start
    // as stale data (-999) the plug-in must overwrite. `out` collects the plug-in's own
    // parameter changes.
    Block process(const Channels& inputs, vst3::int32 frames, vst3::IParameterChanges* changes = nullptr,
                  vst3::IParameterChanges* out = nullptr);
    // A call with the given sample count and no audio buffers at all.
    vst3::tresult processWithoutBuffers(vst3::int32 frames, vst3::IParameterChanges* changes = nullptr);
    std::string valueText(vst3::ParamID id, double value) const;

    std::vector<unsigned char> saveState() const;
    vst3::tresult loadState(const std::vector<unsigned char>& bytes) const;

private:
    vst3::IComponent* component_ = nullptr;
    vst3::IAudioProcessor* processor_ = nullptr;
    vst3::IEditController* controller_ = nullptr;
    vst3::IUnitInfo* units_ = nullptr;
    ComponentHandler handler_;
    bool active_ = false;
    bool processing_ = false;
};

// The UTF-8 form of a String128.
std::string text(const vst3::char16* string);

}  // namespace vst3host
