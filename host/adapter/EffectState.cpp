#include "EffectState.h"

#include "StateFormat.h"

namespace {

bool keepsChunks(const EffectInstance& effect) { return (effect.record().flags & effFlagsProgramChunks) != 0; }

}  // namespace

std::vector<unsigned char> saveEffectState(const EffectInstance& effect) {
    if (keepsChunks(effect)) {
        void* chunk = nullptr;
        const std::intptr_t size = effect.dispatch(effGetChunk, 1, 0, &chunk);  // 1: the current program
        if (size <= 0 || !chunk) return {};
        return statefmt::encode(statefmt::Kind::Chunk, static_cast<const unsigned char*>(chunk), std::size_t(size));
    }
    std::vector<float> values(static_cast<std::size_t>(effect.record().numParams));
    for (std::size_t i = 0; i < values.size(); ++i) values[i] = effect.parameter(static_cast<std::int32_t>(i));
    return statefmt::encodeValues(values);
}

bool loadEffectState(const EffectInstance& effect, const std::vector<unsigned char>& bytes) {
    statefmt::Kind kind;
    std::vector<unsigned char> payload;
    if (!statefmt::decode(bytes, kind, payload)) return false;
    if (keepsChunks(effect)) {
        if (kind != statefmt::Kind::Chunk || payload.empty()) return false;
        return effect.dispatch(effSetChunk, 1, static_cast<std::intptr_t>(payload.size()), payload.data()) != 0;
    }
    std::vector<float> values;
    if (kind != statefmt::Kind::Values ||
        !statefmt::decodeValues(payload, static_cast<std::size_t>(effect.record().numParams), values))
        return false;
    for (std::size_t i = 0; i < values.size(); ++i) effect.setParameter(static_cast<std::int32_t>(i), values[i]);
    return true;
}

