// The vendor call by which hosts tell a plug-in's editor their display scale:
// effVendorSpecific with index 'PreS', value 'AeCs' and the factor (1.0 = 100 %) in opt.
#pragma once

#include <cstdint>

#include "AEffect.h"

namespace displayscale {
constexpr std::int32_t kCallIndex = fourCharCode('P', 'r', 'e', 'S');
constexpr std::intptr_t kCallValue = fourCharCode('A', 'e', 'C', 's');
}  // namespace displayscale
