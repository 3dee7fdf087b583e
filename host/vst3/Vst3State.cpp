// State through the host's byte streams: the plug-in's state (EffectState) written whole,
// and read up to its end, then applied only when it decodes completely. One object is
// component and controller, so the controller's component state is the same state, with
// the bypass, which the plug-in does not have, among the adapter's fields.
#include <exception>
#include <vector>

#include "EffectState.h"
#include "StateFormat.h"
#include "Vst3Plugin.h"

using namespace vst3;

namespace {

bool writeAll(IBStream& stream, std::vector<unsigned char>& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        int32 written = 0;
        const auto size = static_cast<int32>(bytes.size() - done);
        if (stream.write(bytes.data() + done, size, &written) != kResultOk || written <= 0 || written > size)
            return false;
        done += static_cast<std::size_t>(written);
    }
    return true;
}

bool readAll(IBStream& stream, std::vector<unsigned char>& bytes) {
    unsigned char block[4096];
    for (;;) {
        int32 got = 0;
        if (stream.read(block, sizeof block, &got) != kResultOk || got < 0 || got > int32(sizeof block)) return false;
        if (got == 0) return true;
        bytes.insert(bytes.end(), block, block + got);
        if (bytes.size() > statefmt::kMaxBytes) return false;
    }
}

}  // namespace

tresult Vst3Plugin::getState(IBStream* state) {
    if (!state) return kInvalidArgument;
    if (!live_.effect) return kNotInitialized;
    try {
        AdapterState adapter;
        adapter.bypassed = bypass_.requested();
        std::vector<unsigned char> bytes = saveEffectState(*live_.effect, adapter);
        if (bytes.empty()) return kResultFalse;
        return writeAll(*state, bytes) ? kResultOk : kResultFalse;
    } catch (const std::exception&) {
        return kOutOfMemory;
    }
}

tresult Vst3Plugin::applyStateFrom(IBStream* stream) {
    if (!stream) return kInvalidArgument;
    if (!live_.effect) return kNotInitialized;
    try {
        std::vector<unsigned char> bytes;
        AdapterState adapter;
        if (!readAll(*stream, bytes) || !loadEffectState(*live_.effect, live_.params, bytes, &adapter))
            return kResultFalse;
        bypass_.request(adapter.bypassed);
    } catch (const std::exception&) {
        return kOutOfMemory;
    }
    if (handler_) handler_->restartComponent(IComponentHandler::kParamValuesChanged);
    return kResultOk;
}

tresult Vst3Plugin::setState(IBStream* state) { return applyStateFrom(state); }

tresult Vst3Plugin::setComponentState(IBStream* state) { return applyStateFrom(state); }
