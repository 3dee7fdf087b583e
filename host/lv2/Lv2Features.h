// The data of one host feature, as both the plug-in and its UI look features up.
#pragma once

#include <cstring>

#include "lv2/core/lv2.h"

// Null when the host passes no such feature (or no list at all).
inline const void* featureData(const LV2_Feature* const* features, const char* uri) {
    if (!features) return nullptr;
    for (const LV2_Feature* const* f = features; *f; ++f)
        if ((*f)->URI && std::strcmp((*f)->URI, uri) == 0) return (*f)->data;
    return nullptr;
}
