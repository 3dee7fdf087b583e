#include "ProgramNames.h"

std::vector<std::string> readProgramNames(const EffectInstance& live) {
    const std::int32_t programs = live.record().numPrograms;
    std::vector<std::string> names;
    const auto fresh = EffectInstance::create();
    if (!fresh) return names;
    for (std::int32_t p = 0; p < programs; ++p) {
        fresh->dispatch(effSetProgram, 0, p);
        names.push_back(fresh->text(effGetProgramName));
    }
    return names;
}
