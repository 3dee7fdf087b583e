#include "LiveEffect.h"

bool LiveEffect::open() {
    effect = EffectInstance::create();
    if (!effect) return false;
    try {
        params = describeParameters(*effect);
        defaults.resize(params.size());
    } catch (...) {
        close();
        return false;
    }
    for (std::size_t i = 0; i < params.size(); ++i) defaults[i] = static_cast<float>(params[i].defaultValue);
    return true;
}

void LiveEffect::close() {
    params.clear();
    effect.reset();
    defaults.clear();
}
