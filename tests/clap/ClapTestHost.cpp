#include "ClapTestHost.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <thread>

#include "NameList.h"

namespace claphost {
namespace {

std::vector<clap::Id> timers;
clap::Id nextTimerId = 1;

const clap::HostTimerSupport hostTimers = {
    [](const clap::Host*, std::uint32_t, clap::Id* id) {
        *id = nextTimerId++;
        timers.push_back(*id);
        return true;
    },
    [](const clap::Host*, clap::Id id) {
        const auto found = std::find(timers.begin(), timers.end(), id);
        if (found == timers.end()) return false;
        timers.erase(found);
        return true;
    },
};

int flushRequestCount = 0;
bool timerSupportOffered = true;
bool callingFromAudioThread = false;

// The host's thread check answers what the test says the calling thread is.
const clap::HostThreadCheck hostThreadCheck = {
    [](const clap::Host*) { return !callingFromAudioThread; },
    [](const clap::Host*) { return callingFromAudioThread; },
};

const clap::HostParams hostParams = {
    [](const clap::Host*, std::uint32_t) {},
    [](const clap::Host*, clap::Id, std::uint32_t) {},
    [](const clap::Host*) { ++flushRequestCount; },
};

std::vector<ResizeRequest> resizes;

// A host whose window takes any size the plug-in asks for.
const clap::HostGui hostGui = {
    [](const clap::Host*) {},
    [](const clap::Host*, std::uint32_t width, std::uint32_t height) {
        resizes.push_back({width, height});
        return true;
    },
    [](const clap::Host*) { return false; },
    [](const clap::Host*) { return false; },
    [](const clap::Host*, bool) {},
};

bool collect(const clap::OutputEvents* list, const clap::EventHeader* event) {
    auto* events = static_cast<std::vector<OutputEvent>*>(list->ctx);
    if (event->type == clap::kEventParamValue) {
        const auto* value = reinterpret_cast<const clap::EventParamValue*>(event);
        events->push_back({event->type, value->paramId, value->value});
    } else {
        events->push_back({event->type, reinterpret_cast<const clap::EventParamGesture*>(event)->paramId, 0.0});
    }
    return true;
}

const clap::Host testHostRecord = {
    clap::kVersion,
    nullptr,
    "orva test host",
    "orva",
    "",
    "1",
    [](const clap::Host*, const char* id) -> const void* {
        if (std::strcmp(id, clap::kExtParams) == 0) return &hostParams;
        if (std::strcmp(id, clap::kExtThreadCheck) == 0) return &hostThreadCheck;
        if (std::strcmp(id, clap::kExtGui) == 0) return &hostGui;
        return timerSupportOffered && std::strcmp(id, clap::kExtTimerSupport) == 0 ? &hostTimers : nullptr;
    },
    [](const clap::Host*) {},
    [](const clap::Host*) {},
    [](const clap::Host*) {},
};

struct ReadCursor {
    const std::vector<unsigned char>* bytes;
    std::size_t position;
};

// Hands out at most 7 bytes per call, as a host reading from a slow source may.
std::int64_t readSome(const clap::InputStream* stream, void* buffer, std::uint64_t size) {
    auto* cursor = static_cast<ReadCursor*>(stream->ctx);
    const std::size_t count =
        std::min<std::size_t>({std::size_t(size), std::size_t(7), cursor->bytes->size() - cursor->position});
    std::memcpy(buffer, cursor->bytes->data() + cursor->position, count);
    cursor->position += count;
    return std::int64_t(count);
}

std::int64_t writeSome(const clap::OutputStream* stream, const void* buffer, std::uint64_t size) {
    auto* bytes = static_cast<std::vector<unsigned char>*>(stream->ctx);
    const std::size_t count = std::min<std::size_t>(std::size_t(size), 5);
    bytes->insert(bytes->end(), static_cast<const unsigned char*>(buffer),
                  static_cast<const unsigned char*>(buffer) + count);
    return std::int64_t(count);
}

}  // namespace

std::vector<clap::Id> registeredTimers() { return timers; }

int flushRequests() { return flushRequestCount; }

std::vector<ResizeRequest> resizeRequests() { return resizes; }

void offerTimerSupport(bool offered) { timerSupportOffered = offered; }

void pretendAudioThread(bool audioThread) { callingFromAudioThread = audioThread; }

std::vector<std::string> bundleNames() { return testhost::namesFromList(ORVA_CLAP_BUNDLES); }

std::string bundlePath(const std::string& name) { return std::string(ORVA_CLAP_DIST_DIR) + "/" + name + ".clap"; }

void ParameterEvents::add(clap::Id id, double value, std::uint32_t time) {
    clap::EventParamValue event{};
    event.header = {sizeof(clap::EventParamValue), time, clap::kCoreEventSpace, clap::kEventParamValue, 0};
    event.paramId = id;
    event.noteId = event.portIndex = event.channel = event.key = -1;
    event.value = value;
    events_.push_back(event);
}

std::uint32_t ParameterEvents::size(const clap::InputEvents* list) {
    return std::uint32_t(static_cast<const ParameterEvents*>(list->ctx)->events_.size());
}

const clap::EventHeader* ParameterEvents::get(const clap::InputEvents* list, std::uint32_t index) {
    return &static_cast<const ParameterEvents*>(list->ctx)->events_.at(index).header;
}

Bundle::Bundle(const std::string& path) {
    library_ = testhost::PluginLibrary::open(path, &error_);
    if (!library_) return;
    entry_ = reinterpret_cast<const clap::PluginEntry*>(reinterpret_cast<void*>(library_->symbol("clap_entry")));
    if (!entry_) {
        error_ = "no clap_entry in " + path;
        return;
    }
    initialised_ = entry_->init(path.c_str());
    if (!initialised_) {
        error_ = "entry init failed";
        return;
    }
    factory_ = static_cast<const clap::PluginFactory*>(entry_->getFactory(clap::kPluginFactoryId));
    if (!factory_) error_ = "no plug-in factory";
}

Bundle::~Bundle() {
    if (initialised_) entry_->deinit();
}

const clap::PluginDescriptor* Bundle::descriptor() const {
    return factory_->getPluginCount(factory_) == 1 ? factory_->getPluginDescriptor(factory_, 0) : nullptr;
}

Instance::Instance(const Bundle& bundle) {
    const clap::PluginDescriptor* descriptor = bundle.descriptor();
    if (!descriptor) return;
    const clap::Plugin* plugin = bundle.factory()->createPlugin(bundle.factory(), &testHostRecord, descriptor->id);
    if (!plugin) return;
    if (!plugin->init(plugin)) {
        plugin->destroy(plugin);
        return;
    }
    plugin_ = plugin;
}

Instance::~Instance() {
    if (!plugin_) return;
    if (processing_) plugin_->stopProcessing(plugin_);
    if (active_) plugin_->deactivate(plugin_);
    plugin_->destroy(plugin_);
}

std::uint32_t Instance::channels(bool isInput) const {
    const auto* ports = extension<clap::PluginAudioPorts>(clap::kExtAudioPorts);
    clap::AudioPortInfo info{};
    if (!ports || ports->count(plugin_, isInput) == 0 || !ports->get(plugin_, 0, isInput, &info)) return 0;
    return info.channelCount;
}

bool Instance::activateAndStart(double sampleRate, std::uint32_t maxFrames) {
    active_ = plugin_->activate(plugin_, sampleRate, 1, maxFrames);
    processing_ = active_ && plugin_->startProcessing(plugin_);
    return processing_;
}

Block Instance::process(const std::vector<std::vector<float>>& inputs, std::uint32_t frames,
                        const ParameterEvents& events) {
    const std::uint32_t ins = channels(true);
    const std::uint32_t outs = channels(false);
    std::vector<std::vector<float>> in(ins, std::vector<float>(frames, 0.0f));
    for (std::size_t c = 0; c < std::min<std::size_t>(ins, inputs.size()); ++c)
        std::copy_n(inputs[c].begin(), std::min<std::size_t>(frames, inputs[c].size()), in[c].begin());
    Block block;
    block.outputs.assign(outs, std::vector<float>(frames, -999.0f));  // stale data the plug-in must overwrite
    std::vector<float*> inPointers, outPointers;
    for (auto& channel : in) inPointers.push_back(channel.data());
    for (auto& channel : block.outputs) outPointers.push_back(channel.data());
    clap::AudioBuffer inBuffer{inPointers.data(), nullptr, ins, 0, 0};
    clap::AudioBuffer outBuffer{outPointers.data(), nullptr, outs, 0, 0};
    const clap::OutputEvents output{&block.events, collect};
    clap::Process process{};
    process.steadyTime = -1;
    process.framesCount = frames;
    process.audioInputs = &inBuffer;
    process.audioOutputs = &outBuffer;
    process.audioInputsCount = ins ? 1 : 0;
    process.audioOutputsCount = outs ? 1 : 0;
    process.inEvents = events.list();
    process.outEvents = &output;
    block.status = plugin_->process(plugin_, &process);
    return block;
}

clap::ProcessStatus Instance::processWithoutBuffers(std::uint32_t frames) {
    clap::Process process{};
    process.framesCount = frames;
    const ParameterEvents none;
    process.inEvents = none.list();
    return plugin_->process(plugin_, &process);
}

std::vector<OutputEvent> Instance::flush(const ParameterEvents& events) const {
    std::vector<OutputEvent> received;
    const clap::OutputEvents out{&received, collect};
    params().flush(plugin_, events.list(), &out);
    return received;
}

void Instance::fireTimers(int rounds) const {
    const auto* timerSupport = extension<clap::PluginTimerSupport>(clap::kExtTimerSupport);
    for (int round = 0; round < rounds && timerSupport; ++round) {
        for (clap::Id id : registeredTimers()) timerSupport->onTimer(plugin_, id);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

double Instance::value(clap::Id id) const {
    double result = -1.0;
    return params().getValue(plugin_, id, &result) ? result : -1.0;
}

std::string Instance::valueText(clap::Id id, double value) const {
    char text[256] = {};
    return params().valueToText(plugin_, id, value, text, sizeof text) ? std::string(text) : std::string("<none>");
}

std::vector<unsigned char> Instance::saveState() const {
    std::vector<unsigned char> bytes;
    const clap::OutputStream stream{&bytes, writeSome};
    const auto* state = extension<clap::PluginState>(clap::kExtState);
    if (!state || !state->save(plugin_, &stream)) bytes.clear();
    return bytes;
}

bool Instance::loadState(const std::vector<unsigned char>& bytes) const {
    ReadCursor cursor{&bytes, 0};
    const clap::InputStream stream{&cursor, readSome};
    const auto* state = extension<clap::PluginState>(clap::kExtState);
    return state && state->load(plugin_, &stream);
}

}  // namespace claphost
