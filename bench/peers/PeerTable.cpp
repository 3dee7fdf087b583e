#include "PeerTable.h"

#include "HoaPeerPairs.h"
#include "PeerCases.h"

namespace peers {

namespace {

// The IEM plug-ins' parameter 0 is their Ambisonic order in steps of 1/8 ("Auto", "0th",
// "1st", "2nd", ...): 0.25 is first order, 0.375 second.
constexpr Setting kIemFirstOrder{0, 0.25f};
constexpr Setting kIemSecondOrder{0, 0.375f};

}  // namespace

const std::vector<PeerPair>& peerPairs() {
    static const std::vector<PeerPair> pairs = {
        {"panner_effect",
         {"orva_panner_effect", {{0, 0.3f}, {8, 0.6f}, {3, 0.9f}, {5, 0.6f}}, {0, 0.1f}},
         {"libStereoEncoder.so", {kIemFirstOrder, {6, 0.3f}, {9, 0.6f}}, {6, 0.1f}},
         kGlideStepCase},
        {"panner_master",
         {"orva_panner_master", {{0, 0.8f}, {1, 0.3f}, {2, 0.25f}, {4, 0.3f}, {12, 0.6f}, {7, 0.9f}}, {4, 0.1f}},
         {"libStereoEncoder.so", {kIemFirstOrder, {6, 0.3f}, {9, 0.6f}}, {6, 0.1f}},
         kGlideStepCase},
        {"field",
         {"orva_field", {{0, 0.1f}, {1, 0.35f}, {2, 0.8f}, {3, 0.6f}}, {0, 0.1f}},
         {"libSceneRotator.so", {kIemFirstOrder, {2, 0.1f}, {3, 0.35f}, {4, 0.8f}}, {2, 0.1f}},
         kGlideStepCase},
        {"zoom",
         {"orva_zoom", {{0, 0.3f}, {1, 0.4f}, {2, 0.2f}}, {0, 0.1f}},
         {"libSceneRotator.so", {kIemFirstOrder, {2, 0.3f}, {3, 0.4f}}, {2, 0.1f}},
         kGlideStepCase},
        // Cube (eight outputs); the peer decodes with its built-in state (no file loaded).
        {"decoder",
         {"orva_decoder_ui", {{0, 0.0f}}, {0, 0.0f}},
         {"libSimpleDecoder.so", {kIemFirstOrder}, {8, 0.5f}},
         nullptr},
        // Second-order Dodecahedron 1 (twelve outputs from nine channels).
        {"rig_decoder",
         {"halvane", {{0, 9.0f}, {1, 0.5f}, {2, 1.0f}, {3, 0.0f}}, {2, 0.5f}},
         {"libAllRADecoder.so", {kIemSecondOrder, {2, 0.5f}}, {5, 0.1f}},
         nullptr},
        // Second order, 48 kHz; the head turns in the moving case. The peer has no head turn:
        // its moving parameter is its normalisation (the same work either way).
        {"binaural",
         {"orva_binaural", {{0, 1.0f}, {1, 0.55f}, {4, 0.75f}}, {1, 0.1f}},
         {"libBinauralDecoder.so", {kIemSecondOrder}, {1, 0.1f}},
         kGlideStepCase},
        // Two stages blended by the slope; the peer with one channel and its first band only.
        {"filter",
         {"qel_filter", {{0, 0.0f}, {1, 0.3f}, {2, 0.7f}, {3, 0.5f}}, {1, 0.1f}},
         {"libMultiEQ.so",
          {{0, 1.0f / 64.0f}, {6, 0.0f}, {11, 0.0f}, {16, 0.0f}, {21, 0.0f}, {26, 0.0f}},
          {3, 0.1f}},
         kFilterTickCase},
    };
    static const std::vector<PeerPair> all = [] {
        std::vector<PeerPair> list = pairs;
        const std::vector<PeerPair> higherOrder = hoaPeerPairs();
        list.insert(list.end(), higherOrder.begin(), higherOrder.end());
        return list;
    }();
    return all;
}

}  // namespace peers
