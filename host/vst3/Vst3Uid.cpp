#include <cstring>

#include "Vst3Base.h"

bool vst3::Uid::matches(const void* other) const { return other && std::memcmp(bytes, other, sizeof bytes) == 0; }
