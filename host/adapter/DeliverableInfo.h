// What the build declares about a deliverable for the CLAP descriptor and the VST 3 class:
// its display name, vendor, version (the project's) and category texts. Each CLAP and VST 3
// build compiles a generated definition of kDeliverableInfo (orva_add_plugin's NAME,
// VENDOR, VST3_CATEGORIES and CLAP_FEATURES). The VST 2 build gets the same VENDOR as
// ORVA_DECLARED_VENDOR (cmake/OrvaDeclaredVendor.cmake) and keeps its own other texts.
#pragma once

struct DeliverableInfo {
    const char* name;
    const char* vendor;
    const char* version;
    const char* vst3Categories;        // "Fx|Spatial|Surround"
    const char* const* clapFeatures;  // null-terminated, "audio-effect" first
};

extern const DeliverableInfo kDeliverableInfo;
