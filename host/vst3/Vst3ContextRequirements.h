// IProcessContextRequirements: which transport fields of the process context a processor
// reads, so a host may fill only those. Written from the format's public documentation.
#pragma once

#include "Vst3Base.h"

namespace vst3 {

class IProcessContextRequirements : public FUnknown {
public:
    // Flags of the context fields the processor reads; none for these plug-ins.
    virtual uint32 ORVA_VST3_CALL getProcessContextRequirements() = 0;
};
constexpr Uid kIProcessContextRequirementsIid = Uid::fromWords(0x2A654303, 0xEF764E3D, 0x95B5FE83, 0x730EF6D0);

}  // namespace vst3
