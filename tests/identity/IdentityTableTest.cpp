// What every deliverable's VST 2 build tells a host about itself: its record, category, texts
// and first program name, one row a deliverable, checked against the generated list of
// deliverables (whose vendor the CLAP, VST 3 and LV2 builds tell hosts).
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "DeliverableTable.h"
#include "TestHost.h"

namespace {

struct Identity {
    const char* library;
    std::int32_t uniqueID;
    std::int32_t numPrograms, numParams, numInputs, numOutputs;
    std::int32_t flags;
    std::int32_t category;
    std::intptr_t vstVersion;
    bool answersVendor;   // effGetVendorString answers with the declared vendor (else 0, nothing written)
    const char* product;  // effGetProductString's text; null: answers 0
    const char* programName;
};

constexpr std::int32_t kPan = effFlagsCanReplacing | effFlagsCanMono;
constexpr std::int32_t kPanUi = kPan | effFlagsHasEditor;
constexpr std::int32_t kPlain = effFlagsCanReplacing;
constexpr std::int32_t kPlainUi = kPlain | effFlagsHasEditor;

const Identity kIdentities[] = {
    {"orva_panner_master", 0x4f566d73, 32, 20, 2, 4, kPan, kPlugCategSpacializer, 2200, true, nullptr,
     "Ambisonic pan control"},
    {"orva_panner_effect", 0x4f566573, 32, 16, 2, 4, kPan, kPlugCategEffect, 2200, true, nullptr,
     "Ambisonic pan control"},
    {"orva_panner_master_ui", 0x4f566d67, 32, 20, 2, 4, kPanUi, kPlugCategSpacializer, 2200, true, nullptr,
     "Ambisonic pan control"},
    {"orva_panner_effect_ui", 0x4f566567, 32, 16, 2, 4, kPanUi, kPlugCategEffect, 2200, true, nullptr,
     "Ambisonic pan control"},
    {"orva_field", 0x4f566673, 32, 4, 4, 4, kPlain, kPlugSurroundFx, 2200, true, nullptr, "Ambisonic field control"},
    {"orva_field_ui", 0x4f566667, 32, 4, 4, 4, kPlainUi, kPlugSurroundFx, 2200, true, nullptr,
     "Ambisonic field control"},
    {"orva_zoom", 0x4f567a73, 32, 3, 4, 4, kPlain, kPlugSurroundFx, 2200, true, nullptr, "Ambisonic zoom control"},
    {"orva_zoom_ui", 0x4f567a67, 32, 3, 4, 4, kPlainUi, kPlugSurroundFx, 2200, true, nullptr, "Ambisonic zoom control"},
    {"orva_decoder_ui", 0x4f566435, 1, 1, 4, 8, kPlainUi, kPlugSurroundFx, 2200, true, nullptr, "Ambisonic Decoder"},
    {"halvane", 0x686c7667, 1, 6, 9, 12, kPlainUi | effFlagsProgramChunks, 0, 2200, true, "Halvane", ""},
    {"qel_filter", 0x5165466c, 16, 6, 1, 2, kPlain | effFlagsHasVu, 0, 2, false, nullptr, "Init 1"},
    {"orva_convert", 0x4f566373, 4, 2, 9, 9, kPlain, kPlugSurroundFx, 2200, true, nullptr, "B-format to AmbiX 1st"},
    {"orva_encoder", 0x4f566865, 8, 8, 2, 64, kPlainUi, kPlugSurroundFx, 2200, true, nullptr, "Stereo front, 3rd order"},
    {"orva_rotator", 0x4f566872, 8, 5, 64, 64, kPlainUi, kPlugSurroundFx, 2200, true, nullptr, "Unturned, 3rd order"},
    {"orva_binaural", 0x4f56626e, 4, 5, 9, 2, kPlainUi, kPlugSurroundFx, 2200, true, nullptr, "Headphones, 2nd order"},
};

const Identity* identityOf(const char* library) {
    for (const Identity& id : kIdentities)
        if (std::strcmp(id.library, library) == 0) return &id;
    return nullptr;
}

class DeliverableIdentity : public ::testing::TestWithParam<testhost::Deliverable> {};

TEST_P(DeliverableIdentity, RecordCategoryAndTexts) {
    const testhost::Deliverable& d = GetParam();
    const Identity* id = identityOf(d.name);
    ASSERT_NE(id, nullptr) << d.name << " has no row in kIdentities";
    testhost::TestHost host(testhost::pluginPath(d.name));
    ASSERT_TRUE(host.loaded()) << host.error();
    const AEffect* e = host.instantiateAndStart();
    ASSERT_NE(e, nullptr) << host.error();
    EXPECT_EQ(e->magic, kEffectMagic);
    EXPECT_EQ(e->uniqueID, id->uniqueID);
    EXPECT_EQ(e->numPrograms, id->numPrograms);
    EXPECT_EQ(e->numParams, id->numParams);
    EXPECT_EQ(e->numInputs, id->numInputs);
    EXPECT_EQ(e->numOutputs, id->numOutputs);
    EXPECT_EQ(e->flags, id->flags);
    EXPECT_EQ((e->flags & effFlagsHasEditor) != 0, d.editor);
    EXPECT_EQ(e->version, 1);
    EXPECT_EQ(e->initialDelay, 0);
    EXPECT_EQ(host.dispatch(effGetPlugCategory), id->category);
    EXPECT_EQ(host.dispatch(effGetVstVersion), id->vstVersion);

    std::vector<char> text(65, 'x');
    if (id->answersVendor) {
        const testhost::TextResult vendor = host.readText(effGetVendorString, 0, 64);
        EXPECT_EQ(vendor.text, d.vendor);
        EXPECT_FALSE(vendor.overrun);
    } else {
        EXPECT_EQ(host.dispatch(effGetVendorString, 0, 0, text.data()), 0);
    }
    if (id->product) {
        EXPECT_EQ(host.readText(effGetProductString, 0, 63).text, id->product);
    } else {
        EXPECT_EQ(host.dispatch(effGetProductString, 0, 0, text.data()), 0);
    }
    EXPECT_EQ(host.dispatch(effGetEffectName, 0, 0, text.data()), 0);
    EXPECT_EQ(host.programName(), id->programName);
}

INSTANTIATE_TEST_SUITE_P(Deliverables, DeliverableIdentity, ::testing::ValuesIn(testhost::kDeliverables),
                         [](const auto& info) { return std::string(info.param.name); });

// Hosts tell plug-ins apart by their unique ID and by name; no two deliverables share either.
TEST(DeliverableIdentities, UniqueIdsAndNamesAreTheirOwn) {
    std::set<std::int32_t> ids;
    std::set<std::string> names, displayNames;
    for (const Identity& id : kIdentities) {
        EXPECT_TRUE(ids.insert(id.uniqueID).second) << id.library;
        EXPECT_TRUE(names.insert(id.library).second) << id.library;
    }
    for (const testhost::Deliverable& d : testhost::kDeliverables)
        EXPECT_TRUE(displayNames.insert(d.displayName).second) << d.name;
}

}  // namespace
