// libFuzzer target: a saved VST 3 or CLAP state with any bytes, decoded and applied as both
// adapters apply it (EffectState), to the rig decoder (a chunk in the state) when the first
// byte is even and to the filter (values, sixteen programs) when it is odd. A refused state
// must leave the plug-in's state as it was; an accepted one must save a state that loads.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "EffectInstance.h"
#include "EffectState.h"
#include "QelFilter.h"
#include "RigDecoderPlugin.h"
#include "ToneMessage.h"

namespace {

bool makeFilter = false;

struct Subject {
    std::unique_ptr<EffectInstance> effect;
    std::vector<HostParameter> params;
};

Subject& subject(bool filter) {
    static Subject subjects[2] = {};
    Subject& s = subjects[filter ? 1 : 0];
    if (!s.effect) {
        makeFilter = filter;
        s.effect = EffectInstance::create();
        if (!s.effect) std::abort();
        s.params = describeParameters(*s.effect);
    }
    return s;
}

}  // namespace

AudioEffect* createEffectInstance(audioMasterCallback audioMaster) {
    if (makeFilter) return new Qel_Filter(audioMaster);
    rig::setToneMessageSink([](const char*) {});  // no tone beside the fuzzer: stay quiet
    return new RigDecoderPlugin(audioMaster);
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    Subject& s = subject(data[0] & 1);
    // An exact-size copy, so a read past the state is a read past the allocation.
    const std::vector<unsigned char> state(data + 1, data + size);
    const std::vector<unsigned char> before = saveEffectState(*s.effect);
    if (!loadEffectState(*s.effect, s.params, state)) {
        if (saveEffectState(*s.effect) != before) std::abort();  // a refused state changed the plug-in
        return 0;
    }
    const std::vector<unsigned char> after = saveEffectState(*s.effect);
    if (!loadEffectState(*s.effect, s.params, after) || saveEffectState(*s.effect) != after) std::abort();
    return 0;
}
