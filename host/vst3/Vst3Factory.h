// The library's plug-in factory with its one class (Vst3ClassInfo). One static object that
// lives as long as the library, so its reference count is not kept.
#pragma once

#include "DeliverableInfo.h"
#include "PortSides.h"
#include "Vst3Base.h"

// Null when the class cannot be described (the plug-in cannot be created). `ambix` names
// the sides whose buses carry AmbiX.
vst3::IPluginFactory* vst3Factory(const DeliverableInfo& declared, PortSides ambix);
