// Every LV2 bundle loaded as an LV2 host loads it, against the same library's VST 2 build:
// the same output bits for the same settings, its state carried to a new instance, and
// everything a careless host can hand it answered without a crash or a changed setting.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>
#include <memory>
#include <regex>
#include <sstream>

#include "DeclaredDeliverableCheck.h"
#include "DescribedSteps.h"
#include "FormatTestSupport.h"
#include "Lv2TestHost.h"
#include "TestHost.h"
#include "lv2/atom/atom.h"

using namespace lv2test;

namespace {

constexpr std::uint32_t kBlock = 64;
constexpr std::uint32_t kFrames = 256;

// The VST 2 build started as the LV2 adapter starts it (same rate and block length).
std::unique_ptr<testhost::TestHost> vst2(const std::string& name) {
    auto vst = std::make_unique<testhost::TestHost>(testhost::pluginPath(name));
    vst->blockSize = static_cast<std::int32_t>(kBlock);
    if (!vst->loaded() || !vst->instantiateAndStart()) return nullptr;
    return vst;
}

struct Shape {
    std::uint32_t inputs, outputs, params;
};

Shape shapeOf(testhost::TestHost& vst) {
    const AEffect& e = *vst.effect();
    return {static_cast<std::uint32_t>(e.numInputs), static_cast<std::uint32_t>(e.numOutputs),
            static_cast<std::uint32_t>(e.numParams)};
}

// A setting other than the default for every parameter: a continuous one at 0.3 (0.7 when
// that is its default), a stepped one at its step 1 (0 when that is its default). Returns
// the port values and sets the same host values in `vst`.
std::vector<float> otherSettings(testhost::TestHost& vst, std::uint32_t count) {
    std::vector<float> ports(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        const auto index = static_cast<std::int32_t>(i);
        const parammeta::Description d = testhost::describedParameter(vst, index);
        float host;
        if (d.steps > 0) {
            const float step = std::fabs(d.defaultValue * d.steps / d.last - 1.0) < 1e-6 ? 0.0f : 1.0f;
            ports[i] = step;
            host = static_cast<float>(step * d.last / d.steps);
        } else {
            host = std::fabs(d.defaultValue - 0.3) < 1e-6 ? 0.7f : 0.3f;
            ports[i] = host;
        }
        vst.setParameter(index, host);
    }
    return ports;
}

std::vector<std::vector<float>> vst2Render(testhost::TestHost& vst, const std::vector<std::vector<float>>& input) {
    return vst.runSignal(testhost::ProcessMode::Replacing, input, static_cast<std::int32_t>(kFrames),
                         static_cast<std::int32_t>(kBlock))
        .outputs;
}

void connectControls(Instance& lv2, const Shape& shape) {
    for (std::uint32_t i = 0; i < shape.params; ++i) lv2.connect(shape.inputs + shape.outputs + i, &lv2.controls[i]);
}

class Lv2Bundle : public ::testing::TestWithParam<std::string> {};

TEST_P(Lv2Bundle, DescribesOnePluginUnderTheSuitesUriAndAUiExactlyWithAnEditor) {
    const Bundle bundle(GetParam());
    ASSERT_TRUE(bundle.loaded()) << bundle.path;
    EXPECT_STREQ(bundle.descriptor->URI, uriOf(GetParam()).c_str());
    using Entry = const LV2_Descriptor* (*)(std::uint32_t);
    EXPECT_EQ(reinterpret_cast<Entry>(dlsym(bundle.handle, "lv2_descriptor"))(1), nullptr);
    auto vst = vst2(GetParam());
    ASSERT_TRUE(vst);
    const bool editor = (vst->effect()->flags & effFlagsHasEditor) != 0;
    ASSERT_EQ(bundle.ui != nullptr, editor);
    if (editor) {
        EXPECT_EQ(std::string(bundle.ui->URI), uriOf(GetParam()) + "#ui");
    }
}

// One audio port of plugin.ttl as the bundle describes it.
struct DescribedAudioPort {
    std::uint32_t index = 0;
    std::string name, group, designation;
};

// The audio ports of the bundle's plugin.ttl, and the whole text in `text`.
std::vector<DescribedAudioPort> describedAudioPorts(const std::string& name, std::string& text) {
    std::ifstream file(std::string(ORVA_LV2_DIST_DIR) + "/" + name + ".lv2/plugin.ttl");
    std::ostringstream read;
    read << file.rdbuf();
    text = read.str();
    std::vector<DescribedAudioPort> ports;
    const std::regex block(R"(\[\s*a lv2:AudioPort[^\]]*\])");
    const std::regex index(R"(lv2:index (\d+))"), portName(R"re(lv2:name "([^"]*)")re"), group(R"(pg:group (<[^>]*>))"),
        designation(R"(lv2:designation (\S+))");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), block); it != std::sregex_iterator(); ++it) {
        const std::string port = it->str();
        DescribedAudioPort p;
        std::smatch m;
        if (std::regex_search(port, m, index)) p.index = static_cast<std::uint32_t>(std::stoul(m[1]));
        if (std::regex_search(port, m, portName)) p.name = m[1];
        if (std::regex_search(port, m, group)) p.group = m[1];
        if (std::regex_search(port, m, designation)) p.designation = m[1];
        ports.push_back(p);
    }
    return ports;
}

// A side declared AmbiX is one Ambisonic port group whose channels are named by their ACN,
// the first sixteen designated as such (the vocabulary names ACN 0 to 15); no other side has
// channels named so.
TEST_P(Lv2Bundle, AmbiXSidesAreAmbisonicGroupsWithChannelsNamedByTheirAcn) {
    const testhost::Deliverable* declared = testhost::declaredDeliverable(GetParam());
    ASSERT_NE(declared, nullptr) << "not a declared deliverable: " << GetParam();
    auto vst = vst2(GetParam());
    ASSERT_TRUE(vst);
    const Shape shape = shapeOf(*vst);
    std::string text;
    const std::vector<DescribedAudioPort> ports = describedAudioPorts(GetParam(), text);
    ASSERT_EQ(ports.size(), std::size_t(shape.inputs + shape.outputs));
    for (const DescribedAudioPort& port : ports) {
        const bool isInput = port.index < shape.inputs;
        const std::uint32_t channel = isInput ? port.index : port.index - shape.inputs;
        const bool ambix = isInput ? declared->ambixInput : declared->ambixOutput;
        SCOPED_TRACE("port " + std::to_string(port.index) + " " + port.name);
        if (!ambix) {
            EXPECT_NE(port.name.rfind("ACN ", 0), 0u);
            continue;
        }
        const std::string groupUri = "<" + uriOf(GetParam()) + (isInput ? "#in>" : "#out>");
        EXPECT_EQ(port.name, "ACN " + std::to_string(channel));
        EXPECT_EQ(port.group, groupUri);
        EXPECT_EQ(port.designation, channel <= 15 ? "pg:ACN" + std::to_string(channel) : "");
        const std::string groupType = groupUri + "\n    a " + (isInput ? "pg:InputGroup" : "pg:OutputGroup") +
                                      " , pg:AmbisonicGroup ;";
        EXPECT_NE(text.find(groupType), std::string::npos) << groupType;
    }
}

// Defaults with the control ports never connected, then other settings through them.
TEST_P(Lv2Bundle, RendersTheVst2BuildsBitsAtDefaultsAndOtherSettings) {
    const Bundle bundle(GetParam());
    ASSERT_TRUE(bundle.loaded());
    auto vst = vst2(GetParam());
    ASSERT_TRUE(vst);
    const Shape shape = shapeOf(*vst);
    const auto input = testhost::noise(shape.inputs, kFrames);
    const HostFeatures features(kBlock);
    {
        Instance lv2(bundle, shape.inputs, shape.outputs, shape.params, kBlock, features);
        ASSERT_TRUE(lv2.ok());
        EXPECT_EQ(lv2.render(input, kBlock), vst2Render(*vst, input)) << "defaults";
    }
    auto fresh = vst2(GetParam());
    Instance lv2(bundle, shape.inputs, shape.outputs, shape.params, kBlock, features);
    ASSERT_TRUE(lv2.ok());
    lv2.controls = otherSettings(*fresh, shape.params);
    connectControls(lv2, shape);
    EXPECT_EQ(lv2.render(input, kBlock), vst2Render(*fresh, input)) << "other settings";
}

// A state saved with other settings makes a new instance render as the first one does.
TEST_P(Lv2Bundle, StateRoundTripCarriesTheSettings) {
    const Bundle bundle(GetParam());
    ASSERT_TRUE(bundle.loaded());
    auto vst = vst2(GetParam());
    ASSERT_TRUE(vst);
    const Shape shape = shapeOf(*vst);
    const auto input = testhost::noise(shape.inputs, kFrames);
    HostFeatures features(kBlock);
    Instance saved(bundle, shape.inputs, shape.outputs, shape.params, kBlock, features);
    ASSERT_TRUE(saved.ok());
    saved.controls = otherSettings(*vst, shape.params);
    connectControls(saved, shape);
    saved.run(0);
    StoredState state;
    ASSERT_EQ(saved.state()->save(saved.handle, StoredState::store, &state, 0, features.get()), LV2_STATE_SUCCESS);
    ASSERT_EQ(state.properties.size(), 1u);
    EXPECT_EQ(state.properties.begin()->second.type, features.map.map(LV2_ATOM__Chunk));

    Instance restored(bundle, shape.inputs, shape.outputs, shape.params, kBlock, features);
    ASSERT_TRUE(restored.ok());
    ASSERT_EQ(restored.state()->restore(restored.handle, StoredState::retrieve, &state, 0, features.get()),
              LV2_STATE_SUCCESS);
    EXPECT_EQ(restored.render(input, kBlock), vst2Render(*vst, input));
}

INSTANTIATE_TEST_SUITE_P(AllBundles, Lv2Bundle, ::testing::ValuesIn(bundleNames()),
                         [](const auto& info) { return info.param; });

// The field rotator: four B-format channels in and out and four parameters, the first
// three continuous angles, the fourth stepped.
class Lv2BadInput : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(bundle.loaded());
        vst = vst2("orva_field");
        ASSERT_TRUE(vst);
        shape = shapeOf(*vst);
        input = testhost::noise(shape.inputs, kFrames);
    }
    std::unique_ptr<Instance> instance(std::uint32_t bufferFrames = kBlock) {
        auto lv2 =
            std::make_unique<Instance>(bundle, shape.inputs, shape.outputs, shape.params, bufferFrames, features);
        EXPECT_TRUE(lv2->ok());
        connectControls(*lv2, shape);
        return lv2;
    }
    Bundle bundle{"orva_field"};
    HostFeatures features{static_cast<std::int32_t>(kBlock)};
    std::unique_ptr<testhost::TestHost> vst;
    Shape shape{};
    std::vector<std::vector<float>> input;
};

TEST_F(Lv2BadInput, OutOfRangeValuesAreClampedAndNanIsIgnored) {
    auto lv2 = instance();
    lv2->controls = {0.25f, 0.0f, 0.0f, 0.0f};
    lv2->run(0);  // no audio, but the values are taken
    lv2->controls = {std::numeric_limits<float>::quiet_NaN(), 1e9f, -5.0f, 99.0f};
    vst->setParameter(0, 0.25f);  // NaN leaves the value before it
    vst->setParameter(1, 1.0f);
    vst->setParameter(2, 0.0f);
    const parammeta::Description order = testhost::describedParameter(*vst, 3);
    vst->setParameter(3, static_cast<float>(order.last));  // the last step
    EXPECT_EQ(lv2->render(input, kBlock), vst2Render(*vst, input));
}

TEST_F(Lv2BadInput, ControlPortsDisconnectedOrPastTheCountChangeNothing) {
    auto lv2 = instance();
    lv2->controls = {0.25f, 0.5f, 0.75f, 1.0f};
    lv2->run(0);
    for (std::uint32_t i = 0; i < shape.params; ++i) lv2->connect(shape.inputs + shape.outputs + i, nullptr);
    float stray = 0.9f;
    lv2->connect(shape.inputs + shape.outputs + shape.params, &stray);
    lv2->connect(1000000, &stray);
    vst->setParameter(0, 0.25f);
    vst->setParameter(1, 0.5f);
    vst->setParameter(2, 0.75f);
    const parammeta::Description order = testhost::describedParameter(*vst, 3);
    vst->setParameter(3, static_cast<float>(order.last / order.steps));  // step 1
    EXPECT_EQ(lv2->render(input, kBlock), vst2Render(*vst, input));
}

TEST_F(Lv2BadInput, AMissingAudioBufferSilencesTheConnectedOutputs) {
    auto lv2 = instance();
    lv2->in[0] = input[0];
    lv2->connect(shape.inputs + 2, nullptr);
    for (auto& channel : lv2->out) std::fill(channel.begin(), channel.end(), 7.0f);
    lv2->run(kBlock);
    for (std::uint32_t c = 0; c < shape.outputs; ++c) {
        if (c == 2) continue;
        EXPECT_EQ(lv2->out[c], std::vector<float>(kBlock, 0.0f)) << "output " << c;
    }
}

// A host that hands each input's buffer as the same channel's output gets the bits of
// separate buffers, also over blocks longer than the block length it announced.
TEST_F(Lv2BadInput, InPlaceBuffersRenderAsSeparateOnes) {
    for (const std::uint32_t block : {kBlock, 3 * kBlock + 5}) {
        auto separate = instance(block);
        const auto expected = separate->render(input, block);
        auto lv2 = instance();
        std::vector<std::vector<float>> shared = input;
        for (std::uint32_t c = 0; c < shape.inputs; ++c) {
            lv2->connect(c, shared[c].data());
            lv2->connect(shape.inputs + c, shared[c].data());
        }
        for (std::uint32_t done = 0; done < kFrames; done += block) {
            const std::uint32_t n = std::min(block, kFrames - done);
            for (std::uint32_t c = 0; c < shape.inputs; ++c) {
                lv2->connect(c, shared[c].data() + done);
                lv2->connect(shape.inputs + c, shared[c].data() + done);
            }
            lv2->run(n);
        }
        EXPECT_EQ(shared, expected) << "blocks of " << block;
    }
}

TEST_F(Lv2BadInput, UnusableRatesAreRefused) {
    for (const double rate : {0.0, -44100.0, std::nan(""), std::numeric_limits<double>::infinity()})
        EXPECT_EQ(bundle.descriptor->instantiate(bundle.descriptor, rate, "", features.get()), nullptr) << rate;
}

// Without the host's URID map the plug-in runs, and its state calls say what is missing.
TEST_F(Lv2BadInput, WithoutFeaturesItRunsAndStateIsRefusedClearly) {
    const HostFeatures none(0, false, false);
    Instance lv2(bundle, shape.inputs, shape.outputs, shape.params, kBlock, none);
    ASSERT_TRUE(lv2.ok());
    EXPECT_EQ(lv2.render(input, kBlock), vst2Render(*vst, input));
    StoredState state;
    EXPECT_EQ(lv2.state()->save(lv2.handle, StoredState::store, &state, 0, none.get()), LV2_STATE_ERR_NO_FEATURE);
    EXPECT_EQ(lv2.state()->restore(lv2.handle, StoredState::retrieve, &state, 0, none.get()), LV2_STATE_ERR_NO_FEATURE);
    EXPECT_TRUE(state.properties.empty());
}

// Another plug-in's state, a property of another type and damaged envelopes are refused,
// and the instance keeps its settings.
TEST_F(Lv2BadInput, ForeignWrongAndDamagedStatesChangeNothing) {
    auto source = instance();
    source->controls = {0.25f, 0.5f, 0.75f, 1.0f};
    source->run(0);
    StoredState saved;
    ASSERT_EQ(source->state()->save(source->handle, StoredState::store, &saved, 0, features.get()), LV2_STATE_SUCCESS);
    const auto key = saved.properties.begin()->first;
    const auto bytes = saved.properties.begin()->second.bytes;

    const Bundle zoom("orva_zoom");
    ASSERT_TRUE(zoom.loaded());
    Instance other(zoom, 4, 4, 0, kBlock, features);
    ASSERT_TRUE(other.ok());
    EXPECT_EQ(other.state()->restore(other.handle, StoredState::retrieve, &saved, 0, features.get()),
              LV2_STATE_ERR_NO_PROPERTY);

    auto lv2 = std::make_unique<Instance>(bundle, shape.inputs, shape.outputs, shape.params, kBlock, features);
    StoredState wrongType = saved;
    wrongType.properties[key].type = features.map.map(LV2_ATOM__String);
    EXPECT_EQ(lv2->state()->restore(lv2->handle, StoredState::retrieve, &wrongType, 0, features.get()),
              LV2_STATE_ERR_BAD_TYPE);
    for (const auto& damaged : testhost::damagedStates(bytes)) {
        StoredState bad = saved;
        bad.properties[key].bytes = damaged;
        EXPECT_NE(lv2->state()->restore(lv2->handle, StoredState::retrieve, &bad, 0, features.get()),
                  LV2_STATE_SUCCESS);
    }
    EXPECT_EQ(lv2->render(input, kBlock), vst2Render(*vst, input));
}

}  // namespace
