// What a plug-in format's class or descriptor record says about the library's plug-in,
// read once from a probe instance: its name, vendor, version, unique ID and whether it
// works on spatial (B-format or surround) signals.
#pragma once

#include <cstdint>
#include <string>

struct EffectIdentity {
    std::string name;  // effect name, else product name, else the library's name
    std::string vendor;
    std::string version;  // the vendor version as a decimal number
    std::int32_t uniqueId = 0;
    bool spatial = false;
};

// False when no plug-in instance can be created.
bool probeEffectIdentity(const char* libraryName, EffectIdentity& identity);
