// What the adapter's reference-counted objects (the plug-in object, its view) share: their
// count, the end of queryInterface, and holding a reference to a host object.
#pragma once

#include <atomic>

#include "Vst3Base.h"

// Starts at one: the creator's reference.
class ReferenceCount {
public:
    vst3::uint32 add() { return count_.fetch_add(1) + 1; }
    // The references left; the object deletes itself at zero.
    vst3::uint32 drop() { return count_.fetch_sub(1) - 1; }

private:
    std::atomic<vst3::uint32> count_{1};
};

// Gives up one reference to `self`, deleting it with the last; the references left.
template <typename Object>
vst3::uint32 dropReference(Object* self, ReferenceCount& references) {
    const vst3::uint32 left = references.drop();
    if (left == 0) delete self;
    return left;
}

// Hands `found` (null when the interface is not offered) out through `object`, with a
// reference added for the caller.
template <typename Object>
vst3::tresult handOut(Object& self, void* found, void** object) {
    if (!object) return vst3::kInvalidArgument;
    *object = found;
    if (!found) return vst3::kNoInterface;
    self.addRef();
    return vst3::kResultOk;
}

// Keeps `value` in `slot` with a reference, giving up the one held before.
template <typename Interface>
void holdReference(Interface*& slot, Interface* value) {
    if (value == slot) return;
    if (value) value->addRef();
    if (slot) slot->release();
    slot = value;
}
