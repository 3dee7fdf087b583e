#include "LiveEffect.h"

bool LiveEffect::open() {
    effect = EffectInstance::create();
    if (!effect) return false;
    const AEffect& record = effect->record();
    try {
        texts.reset(new ParameterText(*effect));
        defaults.resize(static_cast<std::size_t>(record.numParams));
    } catch (...) {
        close();
        return false;
    }
    for (std::int32_t i = 0; i < record.numParams; ++i) defaults[static_cast<std::size_t>(i)] = effect->parameter(i);
    return true;
}

void LiveEffect::close() {
    texts.reset();
    effect.reset();
    defaults.clear();
}
