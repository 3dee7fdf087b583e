// What orva_add_plugin declares about each deliverable for its CLAP, VST 3 and LV2 builds
// (the generated DeliverableTable.h), and the checks a declaration must pass before a host
// shows it.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "DeliverableTable.h"
#include "FormatTestSupport.h"

namespace testhost {

// Null when the library declares nothing.
inline const Deliverable* declaredDeliverable(const std::string& library) {
    for (const Deliverable& entry : kDeliverables)
        if (library == entry.name) return &entry;
    return nullptr;
}

// Every library is declared; names are non-empty, distinct and not the file's name; every
// vendor is non-empty and the one the VST 2 build names, where it names one; the version is
// three numbers.
inline void checkDeclarations(const std::vector<std::string>& libraries) {
    std::set<std::string> names;
    for (const std::string& library : libraries) {
        SCOPED_TRACE(library);
        const Deliverable* declared = declaredDeliverable(library);
        ASSERT_NE(declared, nullptr) << "no declaration";
        const std::string name = declared->displayName;
        EXPECT_FALSE(name.empty());
        EXPECT_NE(name, library);
        EXPECT_TRUE(names.insert(name).second) << "name used twice: " << name;
        EXPECT_NE(std::string(declared->vendor), "");
        const auto vst = startedVst2(library);
        ASSERT_NE(vst, nullptr);
        const TextResult vst2Vendor = vst->readText(effGetVendorString, 0, 64);
        if (!vst2Vendor.untouched && !vst2Vendor.text.empty()) {
            EXPECT_EQ(vst2Vendor.text, declared->vendor);
        }
    }
    unsigned major = 0, minor = 0, patch = 0;
    char more = 0;
    EXPECT_EQ(std::sscanf(kProjectVersion, "%u.%u.%u%c", &major, &minor, &patch, &more), 3) << kProjectVersion;
}

}  // namespace testhost
