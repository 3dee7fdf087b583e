// What a plug-in format's class or descriptor record takes from the library's plug-in
// itself, read once from a probe instance: its unique ID. The texts hosts show come from the
// build (DeliverableInfo.h); the probe also shows that the plug-in can be created.
#pragma once

#include <cstdint>

struct EffectIdentity {
    std::int32_t uniqueId = 0;
};

// False when no plug-in instance can be created.
bool probeEffectIdentity(EffectIdentity& identity);
