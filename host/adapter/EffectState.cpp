#include "EffectState.h"

#include "StateFormat.h"

namespace {

bool keepsChunks(const EffectInstance& effect) { return (effect.record().flags & effFlagsProgramChunks) != 0; }

// A host value within 0 and the parameter's last step (1 for a continuous parameter).
double boundedHostValue(const HostParameter& param, double value) {
    return value < 0.0 ? 0.0 : (value > param.last ? param.last : value);
}

}  // namespace

std::vector<unsigned char> saveEffectState(const EffectInstance& effect, const AdapterState& adapter) {
    statefmt::State state;
    state.bypassed = adapter.bypassed;
    if (keepsChunks(effect)) {
        void* chunk = nullptr;
        const std::intptr_t size = effect.dispatch(effGetChunk, 1, 0, &chunk);  // 1: the current program
        if (size <= 0 || !chunk) return {};
        const auto* bytes = static_cast<const unsigned char*>(chunk);
        state.chunk.assign(bytes, bytes + size);
    }
    const std::intptr_t program = effect.dispatch(effGetProgram);
    state.program = program > 0 ? static_cast<std::uint32_t>(program) : 0;
    state.values.resize(static_cast<std::size_t>(effect.record().numParams));
    for (std::size_t i = 0; i < state.values.size(); ++i) state.values[i] = effect.parameter(static_cast<std::int32_t>(i));
    return statefmt::encode(state);
}

bool loadEffectState(const EffectInstance& effect, const std::vector<HostParameter>& params,
                     const std::vector<unsigned char>& bytes, AdapterState* adapter) {
    statefmt::State state;
    if (!statefmt::decode(bytes, state)) return false;
    const AEffect& record = effect.record();
    const bool takesChunk = keepsChunks(effect) && !state.chunk.empty();
    // A version 1 chunk is the whole state; it is refused when the plug-in refuses it.
    if (!takesChunk && state.values.empty()) return false;
    if (state.hasProgram && state.program < static_cast<std::uint32_t>(record.numPrograms))
        effect.dispatch(effSetProgram, 0, static_cast<std::intptr_t>(state.program));
    if (takesChunk) {
        const bool taken = effect.dispatch(effSetChunk, 1, static_cast<std::intptr_t>(state.chunk.size()),
                                           state.chunk.data()) != 0;
        if (!taken && state.values.empty()) return false;
    }
    if (adapter) adapter->bypassed = state.bypassed;
    if (state.values.empty()) return true;
    const std::size_t count = static_cast<std::size_t>(record.numParams);
    for (std::size_t i = 0; i < count; ++i) {
        const HostParameter described = i < params.size() ? params[i] : HostParameter{};
        const double value = i < state.values.size() ? state.values[i] : described.defaultValue;
        effect.setParameter(static_cast<std::int32_t>(i), static_cast<float>(boundedHostValue(described, value)));
    }
    return true;
}
