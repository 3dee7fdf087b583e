#include "ParameterEvents.h"

#include <cmath>

namespace {

const clap::EventParamValue* asParameterValue(const clap::EventHeader* header) {
    if (!header || header->spaceId != clap::kCoreEventSpace || header->type != clap::kEventParamValue ||
        header->size < sizeof(clap::EventParamValue))
        return nullptr;
    return reinterpret_cast<const clap::EventParamValue*>(header);
}

}  // namespace

void applyParameterEvents(AEffect& record, const std::vector<HostParameter>& params, const clap::InputEvents* events) {
    if (!events || !events->size || !events->get) return;
    const std::uint32_t count = events->size(events);
    for (std::uint32_t i = 0; i < count; ++i) {
        const clap::EventParamValue* event = asParameterValue(events->get(events, i));
        float value = 0.0f;
        if (!event || event->paramId >= static_cast<std::uint32_t>(record.numParams) ||
            event->paramId >= params.size() || !params[event->paramId].hostValueOfClap(event->value, value))
            continue;
        record.setParameter(&record, static_cast<std::int32_t>(event->paramId), value);
    }
}
