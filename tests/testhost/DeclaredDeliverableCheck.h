// What orva_add_plugin declares about each deliverable for its CLAP and VST 3 builds
// (DeclaredDeliverables.h, generated beside each format's test host), and the checks a
// declaration must pass before a host shows it.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "DeclaredDeliverables.h"
#include "FormatTestSupport.h"

namespace testhost {

// Null when the library declares nothing.
inline const DeclaredDeliverable* declaredDeliverable(const std::string& library) {
    for (const DeclaredDeliverable& entry : kDeclaredDeliverables)
        if (library == entry.library) return &entry;
    return nullptr;
}

// Every library is declared; names are non-empty, distinct and not the file's name; every
// vendor is non-empty and the one the VST 2 build names, where it names one; the version is
// three numbers.
inline void checkDeclarations(const std::vector<std::string>& libraries) {
    std::set<std::string> names;
    for (const std::string& library : libraries) {
        SCOPED_TRACE(library);
        const DeclaredDeliverable* declared = declaredDeliverable(library);
        ASSERT_NE(declared, nullptr) << "no declaration";
        const std::string name = declared->name;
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
