// A small LV2 host for tests: loads a bundle's binary with dlopen and instantiates its
// plug-in through lv2_descriptor with the features a host passes (URID map, options with
// the block length), connects its ports to buffers of its own and runs blocks.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "lv2/core/lv2.h"
#include "lv2/options/options.h"
#include "lv2/state/state.h"
#include "lv2/ui/ui.h"
#include "lv2/urid/urid.h"

namespace lv2test {

std::vector<std::string> bundleNames();
std::string uriOf(const std::string& name);

class UridMap {
public:
    LV2_URID map(const char* uri);
    LV2_URID_Map feature{this, [](LV2_URID_Map_Handle h, const char* uri) { return static_cast<UridMap*>(h)->map(uri); }};

private:
    std::map<std::string, LV2_URID> ids_;
};

// The bundle's binary, loaded; unloads on destruction.
class Bundle {
public:
    explicit Bundle(const std::string& name);
    ~Bundle();
    bool loaded() const { return descriptor != nullptr; }
    std::string path;
    const LV2_Descriptor* descriptor = nullptr;
    const LV2UI_Descriptor* ui = nullptr;
    void* handle = nullptr;
};

// The features a host passes: URID map and options (nominal and largest block length).
struct HostFeatures {
    explicit HostFeatures(std::int32_t blockLength = 64, bool withMap = true, bool withOptions = true);
    UridMap map;
    std::int32_t blockLength;
    std::vector<LV2_Options_Option> options;
    LV2_Feature mapFeature{LV2_URID__map, &map.feature};
    LV2_Feature optionsFeature{LV2_OPTIONS__options, nullptr};
    std::vector<const LV2_Feature*> list;
    const LV2_Feature* const* get() const { return list.data(); }
};

// One instance with every port connected: audio to buffers of `frames`, controls to values.
class Instance {
public:
    Instance(const Bundle& bundle, std::uint32_t inputs, std::uint32_t outputs, std::uint32_t controls,
             std::uint32_t frames, const HostFeatures& features, double rate = 44100.0);
    ~Instance();
    bool ok() const { return handle != nullptr; }
    void run(std::uint32_t frames) { bundle_.descriptor->run(handle, frames); }
    void connect(std::uint32_t port, void* data) { bundle_.descriptor->connect_port(handle, port, data); }
    const LV2_State_Interface* state() const;
    // Runs `input` (one vector per channel) block by block; returns the outputs.
    std::vector<std::vector<float>> render(const std::vector<std::vector<float>>& input, std::uint32_t block);

    LV2_Handle handle = nullptr;
    std::vector<std::vector<float>> in, out;
    std::vector<float> controls;

private:
    const Bundle& bundle_;
};

// A state as a host keeps it: properties by key.
struct StoredState {
    struct Property {
        std::vector<unsigned char> bytes;
        std::uint32_t type;
        std::uint32_t flags;
    };
    std::map<LV2_URID, Property> properties;
    static LV2_State_Status store(LV2_State_Handle h, std::uint32_t key, const void* value, std::size_t size,
                                  std::uint32_t type, std::uint32_t flags);
    static const void* retrieve(LV2_State_Handle h, std::uint32_t key, std::size_t* size, std::uint32_t* type,
                                std::uint32_t* flags);
};

}  // namespace lv2test
