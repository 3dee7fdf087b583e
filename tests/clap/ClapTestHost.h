// A small CLAP host for tests: loads a built .clap by path as a host does (entry init,
// factory, create, init), activates it, runs blocks with parameter events, and saves and
// loads state through memory streams.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ClapExtensions.h"
#include "ClapGuiTypes.h"
#include "TestHost.h"

namespace claphost {

// The timers plug-ins have registered through the host's timer-support extension (by id),
// and a call of the plug-in's on_timer for each, as a host's timer would make.
std::vector<clap::Id> registeredTimers();
// Whether the host offers its timer-support extension to plug-ins created from now on
// (it does unless told otherwise).
void offerTimerSupport(bool offered);

// What the host's thread-check extension answers from now on: that the calling thread is
// the audio thread (true) or the main thread (false, the start).
void pretendAudioThread(bool audioThread);

// How often plug-ins have asked for a parameter flush (the host's parameters extension).
int flushRequests();

// The window sizes plug-ins have asked for through the host's gui extension (each granted),
// oldest first.
struct ResizeRequest {
    std::uint32_t width;
    std::uint32_t height;
};
std::vector<ResizeRequest> resizeRequests();

// An event a plug-in handed the host: its type (value or gesture), parameter and value.
struct OutputEvent {
    std::uint16_t type;
    clap::Id paramId;
    double value;
};

// The CLAP deliverables this build made (from the build system) and their paths.
std::vector<std::string> bundleNames();
std::string bundlePath(const std::string& name);

// Parameter value events for one block, each at its frame offset.
class ParameterEvents {
public:
    void add(clap::Id id, double value, std::uint32_t time = 0);
    // Changes the value of an event already added (a benchmark reuses one list).
    void setValue(std::size_t index, double value) { events_.at(index).value = value; }
    const clap::InputEvents* list() const { return &list_; }

private:
    static std::uint32_t size(const clap::InputEvents* list);
    static const clap::EventHeader* get(const clap::InputEvents* list, std::uint32_t index);

    std::vector<clap::EventParamValue> events_;
    clap::InputEvents list_{this, &ParameterEvents::size, &ParameterEvents::get};
};

// A loaded library whose entry has been initialised; deinitialised and unloaded on
// destruction.
class Bundle {
public:
    explicit Bundle(const std::string& path);
    ~Bundle();
    bool ok() const { return factory_ != nullptr; }
    const std::string& error() const { return error_; }
    const clap::PluginEntry* entry() const { return entry_; }
    const clap::PluginFactory* factory() const { return factory_; }
    const clap::PluginDescriptor* descriptor() const;

private:
    std::unique_ptr<testhost::PluginLibrary> library_;
    const clap::PluginEntry* entry_ = nullptr;
    const clap::PluginFactory* factory_ = nullptr;
    bool initialised_ = false;
    std::string error_;
};

struct Block {
    std::vector<std::vector<float>> outputs;
    clap::ProcessStatus status = clap::kProcessError;
    std::vector<OutputEvent> events;  // what the plug-in pushed to the call's output list
};

// One created and initialised plug-in of a bundle; destroyed on destruction (the host
// deactivates first, as hosts must).
class Instance {
public:
    explicit Instance(const Bundle& bundle);
    ~Instance();
    bool ok() const { return plugin_ != nullptr; }
    const clap::Plugin* plugin() const { return plugin_; }

    template <typename Extension>
    const Extension* extension(const char* id) const {
        return static_cast<const Extension*>(plugin_->getExtension(plugin_, id));
    }
    const clap::PluginParams& params() const { return *extension<clap::PluginParams>(clap::kExtParams); }
    std::uint32_t channels(bool isInput) const;

    bool activateAndStart(double sampleRate, std::uint32_t maxFrames);
    // Runs one block; inputs missing or shorter than `frames` are silence.
    Block process(const std::vector<std::vector<float>>& inputs, std::uint32_t frames,
                  const ParameterEvents& events = ParameterEvents());
    // The status of a block of `frames` frames handed over with no audio buffers at all.
    clap::ProcessStatus processWithoutBuffers(std::uint32_t frames);
    // Hands the events over outside processing (the parameters extension's flush) and
    // returns what the plug-in hands back.
    std::vector<OutputEvent> flush(const ParameterEvents& events = ParameterEvents()) const;
    double value(clap::Id id) const;
    // Calls on_timer for every registered timer `rounds` times, 10 ms apart.
    void fireTimers(int rounds) const;
    std::string valueText(clap::Id id, double value) const;

    std::vector<unsigned char> saveState() const;
    bool loadState(const std::vector<unsigned char>& bytes) const;

private:
    const clap::Plugin* plugin_ = nullptr;
    bool active_ = false;
    bool processing_ = false;
};

}  // namespace claphost
