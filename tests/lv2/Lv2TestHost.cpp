#include "Lv2TestHost.h"

#include <dlfcn.h>

#include <algorithm>
#include <cstring>
#include <sstream>

#include "lv2/atom/atom.h"
#include "lv2/buf-size/buf-size.h"

namespace lv2test {

std::vector<std::string> bundleNames() {
    std::vector<std::string> names;
    std::stringstream list(ORVA_LV2_BUNDLES);
    for (std::string name; std::getline(list, name, ';');) names.push_back(name);
    return names;
}

std::string uriOf(const std::string& name) { return "urn:orva:lv2:" + name; }

LV2_URID UridMap::map(const char* uri) {
    const auto found = ids_.find(uri);
    if (found != ids_.end()) return found->second;
    const LV2_URID id = static_cast<LV2_URID>(ids_.size() + 1);
    ids_[uri] = id;
    return id;
}

Bundle::Bundle(const std::string& name) : path(std::string(ORVA_LV2_DIST_DIR) + "/" + name + ".lv2/" + name + ".so") {
    handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) return;
    using Entry = const LV2_Descriptor* (*)(std::uint32_t);
    using UiEntry = const LV2UI_Descriptor* (*)(std::uint32_t);
    if (auto entry = reinterpret_cast<Entry>(dlsym(handle, "lv2_descriptor"))) descriptor = entry(0);
    if (auto entry = reinterpret_cast<UiEntry>(dlsym(handle, "lv2ui_descriptor"))) ui = entry(0);
}

Bundle::~Bundle() {
    if (handle) dlclose(handle);
}

HostFeatures::HostFeatures(std::int32_t length, bool withMap, bool withOptions) : blockLength(length) {
    const LV2_URID intType = map.map(LV2_ATOM__Int);
    options.push_back({LV2_OPTIONS_INSTANCE, 0, map.map(LV2_BUF_SIZE__nominalBlockLength), sizeof(std::int32_t),
                       intType, &blockLength});
    options.push_back({LV2_OPTIONS_INSTANCE, 0, map.map(LV2_BUF_SIZE__maxBlockLength), sizeof(std::int32_t), intType,
                       &blockLength});
    options.push_back({LV2_OPTIONS_INSTANCE, 0, 0, 0, 0, nullptr});
    optionsFeature.data = options.data();
    if (withMap) list.push_back(&mapFeature);
    if (withOptions) list.push_back(&optionsFeature);
    list.push_back(nullptr);
}

Instance::Instance(const Bundle& bundle, std::uint32_t inputs, std::uint32_t outputs, std::uint32_t count,
                   std::uint32_t frames, const HostFeatures& features, double rate)
    : in(inputs, std::vector<float>(frames)), out(outputs, std::vector<float>(frames)), bundle_(bundle) {
    handle = bundle.descriptor->instantiate(bundle.descriptor, rate, "", features.get());
    if (!handle) return;
    for (std::uint32_t c = 0; c < inputs; ++c) connect(c, in[c].data());
    for (std::uint32_t c = 0; c < outputs; ++c) connect(inputs + c, out[c].data());
    controls.resize(count);
    bundle.descriptor->activate(handle);
}

Instance::~Instance() {
    if (!handle) return;
    bundle_.descriptor->deactivate(handle);
    bundle_.descriptor->cleanup(handle);
}

const LV2_State_Interface* Instance::state() const {
    return static_cast<const LV2_State_Interface*>(bundle_.descriptor->extension_data(LV2_STATE__interface));
}

std::vector<std::vector<float>> Instance::render(const std::vector<std::vector<float>>& input, std::uint32_t block) {
    const std::size_t frames = input.empty() ? 0 : input[0].size();
    std::vector<std::vector<float>> result(out.size(), std::vector<float>(frames));
    for (std::size_t done = 0; done < frames; done += block) {
        const std::size_t n = std::min<std::size_t>(block, frames - done);
        for (std::size_t c = 0; c < in.size(); ++c)
            std::copy(input[c].begin() + done, input[c].begin() + done + n, in[c].begin());
        run(static_cast<std::uint32_t>(n));
        for (std::size_t c = 0; c < out.size(); ++c)
            std::copy(out[c].begin(), out[c].begin() + n, result[c].begin() + done);
    }
    return result;
}

LV2_State_Status StoredState::store(LV2_State_Handle h, std::uint32_t key, const void* value, std::size_t size,
                                    std::uint32_t type, std::uint32_t flags) {
    const auto* bytes = static_cast<const unsigned char*>(value);
    static_cast<StoredState*>(h)->properties[key] = {std::vector<unsigned char>(bytes, bytes + size), type, flags};
    return LV2_STATE_SUCCESS;
}

const void* StoredState::retrieve(LV2_State_Handle h, std::uint32_t key, std::size_t* size, std::uint32_t* type,
                                  std::uint32_t* flags) {
    auto& properties = static_cast<StoredState*>(h)->properties;
    const auto found = properties.find(key);
    if (found == properties.end()) return nullptr;
    *size = found->second.bytes.size();
    *type = found->second.type;
    *flags = found->second.flags;
    return found->second.bytes.data();
}

}  // namespace lv2test
