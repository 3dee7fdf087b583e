// Every CLAP deliverable loaded as a host loads it, checked against the same library's
// VST 2 build: identity, ports and their Ambisonic conventions, parameters and their texts,
// processing of any block length with parameter events, state, and the host's thread check.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <set>

#include "ClapTestHost.h"
#include "DeclaredDeliverableCheck.h"
#include "DeliverableTable.h"
#include "DescribedSteps.h"
#include "FormatTestSupport.h"

namespace {

using claphost::Bundle;
using claphost::Instance;
using claphost::ParameterEvents;

using testhost::kLongText;
using testhost::noise;
using testhost::vst2Text;

std::string trim(const std::string& s) { return testhost::trimmed(s); }

class ClapBundle : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        bundle.reset(new Bundle(claphost::bundlePath(GetParam())));
        ASSERT_TRUE(bundle->ok()) << bundle->error();
        instance.reset(new Instance(*bundle));
        ASSERT_TRUE(instance->ok());
        vst = testhost::startedVst2(GetParam());
        ASSERT_NE(vst, nullptr);
    }
    std::uint32_t parameterCount() const { return instance->params().count(instance->plugin()); }
    // The CLAP value of VST 2 host value `v`: the step number of a stepped parameter.
    double clapValue(std::uint32_t i, double v) const { return v * testhost::clapStepsPerHostUnit(*vst, std::int32_t(i)); }

    std::unique_ptr<Bundle> bundle;
    std::unique_ptr<Instance> instance;
    std::unique_ptr<testhost::TestHost> vst;
};

TEST(ClapBundles, EveryDeliverableHasABundleWithADistinctId) {
    const auto names = claphost::bundleNames();
    ASSERT_FALSE(names.empty());
    std::set<std::string> ids;
    for (const std::string& name : names) {
        Bundle bundle(claphost::bundlePath(name));
        ASSERT_TRUE(bundle.ok()) << name << ": " << bundle.error();
        ASSERT_NE(bundle.descriptor(), nullptr) << name;
        EXPECT_TRUE(ids.insert(bundle.descriptor()->id).second) << "id used twice: " << bundle.descriptor()->id;
    }
}

// Each descriptor carries its deliverable's declared name, vendor and features and the
// project's version; the features are "audio-effect" followed by features of the format's
// list, each once.
TEST(ClapBundles, DescriptorsCarryTheDeclaredNamesVendorsFeaturesAndVersion) {
    testhost::checkDeclarations(claphost::bundleNames());
    const std::set<std::string> kinds = {"ambisonic", "surround", "stereo", "mono", "filter", "utility", "analyzer", "mixing"};
    for (const std::string& library : claphost::bundleNames()) {
        SCOPED_TRACE(library);
        const testhost::Deliverable* declared = testhost::declaredDeliverable(library);
        ASSERT_NE(declared, nullptr);
        Bundle bundle(claphost::bundlePath(library));
        ASSERT_TRUE(bundle.ok()) << bundle.error();
        const clap::PluginDescriptor* descriptor = bundle.descriptor();
        ASSERT_NE(descriptor, nullptr);
        EXPECT_STREQ(descriptor->name, declared->displayName);
        EXPECT_STREQ(descriptor->vendor, declared->vendor);
        EXPECT_STREQ(descriptor->version, testhost::kProjectVersion);

        std::vector<std::string> features, expected;
        for (const char* const* f = descriptor->features; f && *f; ++f) features.push_back(*f);
        for (const char* const* f = declared->clapFeatures; *f; ++f) expected.push_back(*f);
        EXPECT_EQ(features, expected);
        ASSERT_GE(features.size(), 2u);
        EXPECT_EQ(features[0], "audio-effect");
        for (std::size_t i = 1; i < features.size(); ++i) {
            EXPECT_EQ(kinds.count(features[i]), 1u) << "not a feature of the format: " << features[i];
            EXPECT_EQ(std::count(features.begin(), features.end(), features[i]), 1) << features[i];
        }
    }
}

TEST_P(ClapBundle, DescribesOnePluginAndRefusesWhatItIsNot) {
    const clap::PluginDescriptor* descriptor = bundle->descriptor();
    ASSERT_NE(descriptor, nullptr);
    EXPECT_EQ(bundle->entry()->clapVersion.major, 1u);
    EXPECT_EQ(std::string(descriptor->id).rfind("org.orva.", 0), 0u) << descriptor->id;

    EXPECT_EQ(bundle->factory()->getPluginDescriptor(bundle->factory(), 1), nullptr);
    EXPECT_EQ(bundle->entry()->getFactory("clap.no-such-factory"), nullptr);
    EXPECT_EQ(instance->plugin()->getExtension(instance->plugin(), "clap.no-such-extension"), nullptr);
    const clap::Host* noHost = nullptr;
    EXPECT_EQ(bundle->factory()->createPlugin(bundle->factory(), noHost, descriptor->id), nullptr);
}

TEST_P(ClapBundle, PortsAndParametersAreTheVst2Records) {
    const AEffect* record = vst->effect();
    EXPECT_EQ(instance->channels(true), std::uint32_t(record->numInputs));
    EXPECT_EQ(instance->channels(false), std::uint32_t(record->numOutputs));
    const auto* latency = instance->extension<clap::PluginLatency>(clap::kExtLatency);
    ASSERT_NE(latency, nullptr);
    EXPECT_EQ(latency->get(instance->plugin()), 0u);

    ASSERT_EQ(parameterCount(), std::uint32_t(record->numParams));
    for (std::uint32_t i = 0; i < parameterCount(); ++i) {
        SCOPED_TRACE(vst->parameterName(std::int32_t(i)));
        clap::ParamInfo info{};
        ASSERT_TRUE(instance->params().getInfo(instance->plugin(), i, &info));
        EXPECT_EQ(info.id, i);
        EXPECT_EQ(info.name, trim(vst->readText(effGetParamName, std::int32_t(i), kLongText).text));
        EXPECT_EQ(info.minValue, 0.0);
        const parammeta::Description d = testhost::describedParameter(*vst, std::int32_t(i));
        EXPECT_EQ(info.maxValue, d.steps > 0 ? double(d.steps) : 1.0);
        EXPECT_NEAR(info.defaultValue, clapValue(i, vst->getParameter(std::int32_t(i))), 1e-6);
        EXPECT_EQ(instance->value(i), info.defaultValue);
        EXPECT_EQ(instance->valueText(i, info.defaultValue), vst2Text(*vst, std::int32_t(i)));
    }
    clap::ParamInfo info{};
    EXPECT_FALSE(instance->params().getInfo(instance->plugin(), parameterCount(), &info));
}

// B-format ports say they are Ambisonic, in FuMa order with MaxN normalisation (W at
// -3 dB), AmbiX ports that they are Ambisonic in ACN order with SN3D normalisation; a
// plug-in supports the conventions of its Ambisonic ports only (the traditional one when it
// has none), and every other port has no Ambisonic config.
TEST_P(ClapBundle, AmbisonicPortsDeclareTheConventionTheirSidesCarry) {
    // The sides the declaration names (BFORMAT_PORTS, AMBIX_PORTS); the converter's name
    // none, since they swap with its Direction.
    const testhost::Deliverable* sides = nullptr;
    for (const testhost::Deliverable& entry : testhost::kDeliverables)
        if (GetParam() == entry.name) sides = &entry;
    ASSERT_NE(sides, nullptr) << "not a declared deliverable: " << GetParam();
    const bool anyBFormat = sides->bformatInput || sides->bformatOutput;
    const bool anyAmbiX = sides->ambixInput || sides->ambixOutput;

    const auto* ports = instance->extension<clap::PluginAudioPorts>(clap::kExtAudioPorts);
    const auto* ambisonic = instance->extension<clap::PluginAmbisonic>(clap::kExtAmbisonic);
    ASSERT_NE(ports, nullptr);
    ASSERT_NE(ambisonic, nullptr);
    EXPECT_EQ(instance->extension<clap::PluginAmbisonic>(clap::kExtAmbisonicDraft), ambisonic);
    const clap::AmbisonicConfig traditional{clap::kAmbisonicOrderingFuMa, clap::kAmbisonicNormalizationMaxN};
    const clap::AmbisonicConfig ambix{clap::kAmbisonicOrderingAcn, clap::kAmbisonicNormalizationSn3d};
    const clap::AmbisonicConfig fumaSn3d{clap::kAmbisonicOrderingFuMa, clap::kAmbisonicNormalizationSn3d};
    const clap::AmbisonicConfig acnMaxN{clap::kAmbisonicOrderingAcn, clap::kAmbisonicNormalizationMaxN};
    EXPECT_EQ(ambisonic->isConfigSupported(instance->plugin(), &traditional), anyBFormat || !anyAmbiX);
    EXPECT_EQ(ambisonic->isConfigSupported(instance->plugin(), &ambix), anyAmbiX);
    EXPECT_FALSE(ambisonic->isConfigSupported(instance->plugin(), &fumaSn3d));
    EXPECT_FALSE(ambisonic->isConfigSupported(instance->plugin(), &acnMaxN));
    EXPECT_FALSE(ambisonic->isConfigSupported(instance->plugin(), nullptr));

    for (const bool isInput : {true, false}) {
        SCOPED_TRACE(isInput ? "input" : "output");
        const bool bformat = isInput ? sides->bformatInput : sides->bformatOutput;
        const bool ambixSide = isInput ? sides->ambixInput : sides->ambixOutput;
        const bool declared = bformat || ambixSide;
        clap::AudioPortInfo info{};
        if (!ports->get(instance->plugin(), 0, isInput, &info)) {
            EXPECT_FALSE(declared);
            continue;
        }
        const std::string type = info.portType ? info.portType : "";
        EXPECT_EQ(type == clap::kPortAmbisonic, declared) << type;
        if (bformat) {
            EXPECT_TRUE(info.channelCount == 4 || info.channelCount == 9) << info.channelCount;
        }
        if (ambixSide) {
            // (order + 1)^2 channels for an order from 1 to 7.
            const auto order = static_cast<std::uint32_t>(std::lround(std::sqrt(double(info.channelCount)))) - 1;
            EXPECT_TRUE(order >= 1 && order <= 7 && (order + 1) * (order + 1) == info.channelCount)
                << info.channelCount;
        }
        clap::AmbisonicConfig config{99, 99};
        ASSERT_EQ(ambisonic->getConfig(instance->plugin(), isInput, 0, &config), declared);
        if (declared) {
            const clap::AmbisonicConfig& expected = bformat ? traditional : ambix;
            EXPECT_EQ(config.ordering, expected.ordering);
            EXPECT_EQ(config.normalization, expected.normalization);
        }
        EXPECT_FALSE(ambisonic->getConfig(instance->plugin(), isInput, 1, &config));
        EXPECT_FALSE(ambisonic->getConfig(instance->plugin(), isInput, 0, nullptr));
    }
}

// The text of any value is the VST 2 plug-in's own text at that value, it maps back to a
// value with the same text, and converting never moves the live value.
TEST_P(ClapBundle, ValueTextsAreThePluginsAndMapBack) {
    for (std::uint32_t i = 0; i < parameterCount(); ++i) {
        const double live = instance->value(i);
        for (float v : {0.0f, 0.3f, 0.77f, 1.0f}) {
            SCOPED_TRACE(vst->parameterName(std::int32_t(i)) + " at " + std::to_string(v));
            vst->setParameter(std::int32_t(i), v);
            const std::string text = instance->valueText(i, clapValue(i, v));
            EXPECT_EQ(text, vst2Text(*vst, std::int32_t(i)));
            if (testhost::describedParameter(*vst, std::int32_t(i)).steps > 0) continue;  // typed steps: ClapParameters tests
            double back = -1.0;
            ASSERT_TRUE(instance->params().textToValue(instance->plugin(), i, text.c_str(), &back)) << text;
            EXPECT_EQ(instance->valueText(i, back), text);
        }
        EXPECT_EQ(instance->value(i), live);
        vst->setParameter(std::int32_t(i), float(live));  // both builds hold the same values again
        double unused = 0.0;
        EXPECT_FALSE(instance->params().textToValue(instance->plugin(), i, "no such text", &unused));
    }
}

TEST_P(ClapBundle, ProcessesAnyBlockLengthWithEventsAppliedAtTheBlockStart) {
    ASSERT_TRUE(instance->activateAndStart(48000.0, 512));
    ParameterEvents first;
    for (std::uint32_t i = 0; i < parameterCount(); ++i) first.add(i, clapValue(i, 0.25));
    EXPECT_EQ(instance->process({}, 0, first).status, clap::kProcessContinue);
    for (std::uint32_t i = 0; i < parameterCount(); ++i) {
        vst->setParameter(std::int32_t(i), 0.25f);
        EXPECT_EQ(instance->value(i), clapValue(i, vst->getParameter(std::int32_t(i)))) << i;
    }

    const std::uint32_t ins = instance->channels(true);
    for (std::uint32_t frames : {1u, 37u, 512u}) {
        const claphost::Block block = instance->process(noise(ins, frames), frames);
        EXPECT_EQ(block.status, clap::kProcessContinue);
        for (const auto& channel : block.outputs)
            for (float sample : channel) ASSERT_TRUE(std::isfinite(sample) && sample != -999.0f) << frames;
    }
    EXPECT_EQ(instance->processWithoutBuffers(16),
              ins || instance->channels(false) ? clap::kProcessError : clap::kProcessContinue);

    // Two fresh instances, one given the change at frame 0 and one late in the block,
    // render the same samples: the change applies to the whole block.
    if (parameterCount() == 0) return;
    std::vector<std::vector<float>> renders[2];
    for (std::uint32_t late = 0; late < 2; ++late) {
        Instance fresh(*bundle);
        ASSERT_TRUE(fresh.activateAndStart(48000.0, 256));
        ParameterEvents events;
        for (std::uint32_t i = 0; i < parameterCount(); ++i) events.add(i, 0.6, late ? 200 : 0);
        renders[late] = fresh.process(noise(ins, 256), 256, events).outputs;
    }
    EXPECT_EQ(renders[0], renders[1]);
}

TEST_P(ClapBundle, StateRoundTripsAndDamagedStateChangesNothing) {
    ParameterEvents first, second;
    for (std::uint32_t i = 0; i < parameterCount(); ++i) {
        first.add(i, clapValue(i, 0.125 + 0.5 * ((i * 7) % 4) / 4.0));
        second.add(i, clapValue(i, 0.9 - 0.5 * ((i * 5) % 4) / 4.0));
    }
    instance->flush(first);
    for (std::uint32_t i = 0; i < parameterCount(); ++i) {
        vst->setParameter(std::int32_t(i), float(0.125 + 0.5 * ((i * 7) % 4) / 4.0));
        EXPECT_EQ(instance->value(i), clapValue(i, vst->getParameter(std::int32_t(i)))) << i;
    }
    const std::vector<unsigned char> saved = instance->saveState();
    ASSERT_FALSE(saved.empty());
    instance->flush(second);
    const std::vector<unsigned char> other = instance->saveState();
    ASSERT_NE(other, saved);

    const auto damaged = testhost::damagedStates(saved);
    for (std::size_t d = 0; d < damaged.size(); ++d) {
        EXPECT_FALSE(instance->loadState(damaged[d])) << "damage " << d;
        EXPECT_EQ(instance->saveState(), other) << "damage " << d;
    }

    ASSERT_TRUE(instance->loadState(saved));
    EXPECT_EQ(instance->saveState(), saved);
    Instance fresh(*bundle);
    ASSERT_TRUE(fresh.ok());
    ASSERT_TRUE(fresh.loadState(saved));
    EXPECT_EQ(fresh.saveState(), saved);
}

// Work that belongs on the main thread (it allocates) is refused while the host's thread
// check says the call comes from its audio thread, and changes nothing; the same calls
// from the main thread succeed.
TEST_P(ClapBundle, MainThreadWorkIsRefusedOnTheHostsAudioThread) {
    const std::vector<unsigned char> saved = instance->saveState();
    ASSERT_FALSE(saved.empty());
    ParameterEvents changed;
    for (std::uint32_t i = 0; i < parameterCount(); ++i) changed.add(i, 0.875);
    instance->flush(changed);
    const std::vector<unsigned char> current = instance->saveState();

    struct AudioThreadScope {
        AudioThreadScope() { claphost::pretendAudioThread(true); }
        ~AudioThreadScope() { claphost::pretendAudioThread(false); }
    };
    {
        AudioThreadScope audioThread;
        EXPECT_TRUE(instance->saveState().empty());
        EXPECT_FALSE(instance->loadState(saved));
        EXPECT_FALSE(instance->activateAndStart(48000.0, 512));
    }
    EXPECT_EQ(instance->saveState(), current);
    EXPECT_TRUE(instance->loadState(saved));
    EXPECT_TRUE(instance->activateAndStart(48000.0, 512));
}

// The rig decoder switches its loudspeaker test off itself when the test ends (at once
// when there is nothing to play): the host hears of it among the output events of the very
// process call in which it happened, with no editor open, as a value event without a
// gesture, and no flush is asked for from the audio thread.
TEST(ClapOwnChanges, RigDecoderTestEndReachesTheHostWithTheProcessCall) {
    constexpr clap::Id kSpeakerTest = 4;
    Bundle bundle(claphost::bundlePath("halvane"));
    ASSERT_TRUE(bundle.ok()) << bundle.error();
    Instance instance(bundle);
    ASSERT_TRUE(instance.ok());
    ASSERT_TRUE(instance.activateAndStart(48000.0, 512));
    const int flushesBefore = claphost::flushRequests();
    ParameterEvents on;
    on.add(kSpeakerTest, 1.0);
    bool ended = false;
    for (int block = 0; block < 2000 && !ended; ++block) {
        const claphost::Block result = instance.process({}, 512, block == 0 ? on : ParameterEvents());
        ASSERT_EQ(result.status, clap::kProcessContinue);
        ended = instance.value(kSpeakerTest) == 0.0;
        SCOPED_TRACE("block " + std::to_string(block));
        if (!ended) {
            EXPECT_TRUE(result.events.empty());
            continue;
        }
        ASSERT_EQ(result.events.size(), 1u) << "the test's end is not among this call's events";
        EXPECT_EQ(result.events[0].type, clap::kEventParamValue);
        EXPECT_EQ(result.events[0].paramId, kSpeakerTest);
        EXPECT_EQ(result.events[0].value, 0.0);
    }
    EXPECT_TRUE(ended) << "the loudspeaker test never ended";
    EXPECT_TRUE(instance.process({}, 512).events.empty()) << "the change was sent twice";
    EXPECT_TRUE(instance.flush().empty());
    EXPECT_EQ(claphost::flushRequests(), flushesBefore);
}

// Representative parameters with whole steps, as their tables declare them: the step
// count (the CLAP maximum), whether the steps are named, and the last step's VST 2 value.
struct StepCase {
    const char* bundle;
    std::uint32_t index;
    std::int32_t steps;
    bool named;
    double last;
};
const StepCase kStepCases[] = {
    {"orva_convert", 0, 1, true, 1.0},     {"orva_binaural", 0, 1, true, 1.0},       {"orva_binaural", 1, 0, false, 1.0},
    {"qel_filter", 0, 2, true, 1.0},       {"orva_decoder_ui", 0, 7, true, 1.0},     {"halvane", 0, 10, false, 10.0},
    {"halvane", 4, 1, false, 1.0},         {"orva_panner_master", 2, 5, false, 1.0}, {"orva_field", 3, 5, false, 1.0},
};

// Step n is CLAP value n: stepped (and an enum where named), its text the VST 2 text of the
// step's value, the text mapping back to n, and n reaching the plug-in as that value.
TEST(ClapParameters, WholeStepsAreDeclaredAndEveryStepRoundTrips) {
    for (const StepCase& c : kStepCases) {
        SCOPED_TRACE(std::string(c.bundle) + " parameter " + std::to_string(c.index));
        Bundle bundle(claphost::bundlePath(c.bundle));
        ASSERT_TRUE(bundle.ok()) << bundle.error();
        Instance instance(bundle);
        ASSERT_TRUE(instance.ok());
        const auto vst = testhost::startedVst2(c.bundle);
        ASSERT_NE(vst, nullptr);
        clap::ParamInfo info{};
        ASSERT_TRUE(instance.params().getInfo(instance.plugin(), c.index, &info));
        EXPECT_EQ((info.flags & clap::kParamIsStepped) != 0, c.steps > 0);
        EXPECT_EQ((info.flags & clap::kParamIsEnum) != 0, c.named);
        EXPECT_EQ(info.minValue, 0.0);
        EXPECT_EQ(info.maxValue, c.steps > 0 ? double(c.steps) : 1.0);
        for (std::int32_t n = 0; c.steps > 0 && n <= c.steps; ++n) {
            vst->setParameter(std::int32_t(c.index), float(c.last * n / c.steps));
            const std::string text = instance.valueText(c.index, n);
            EXPECT_EQ(text, vst2Text(*vst, std::int32_t(c.index))) << n;
            double back = -1.0;
            if (c.bundle != std::string("halvane") || c.index != 0) {  // every rig shows "Pentagon"
                ASSERT_TRUE(instance.params().textToValue(instance.plugin(), c.index, text.c_str(), &back)) << text;
                EXPECT_EQ(back, n) << text;
            }
            ParameterEvents events;
            events.add(c.index, n);
            instance.flush(events);
            EXPECT_EQ(instance.value(c.index), n);
        }
    }
}

// The rig choice is 0 to 10: values beyond are clamped, and a rig survives a state round trip.
TEST(ClapParameters, RigChoiceStoresAndRestoresRigsUpToTen) {
    Bundle bundle(claphost::bundlePath("halvane"));
    ASSERT_TRUE(bundle.ok()) << bundle.error();
    Instance instance(bundle);
    ASSERT_TRUE(instance.ok());
    for (const auto& [sent, kept] : {std::pair<double, double>{7.0, 7.0}, {10.0, 10.0}, {25.0, 10.0}, {-3.0, 0.0}}) {
        ParameterEvents events;
        events.add(0, sent);
        instance.flush(events);
        EXPECT_EQ(instance.value(0), kept) << sent;
        Instance restored(bundle);
        ASSERT_TRUE(restored.ok());
        ASSERT_TRUE(restored.loadState(instance.saveState()));
        EXPECT_EQ(restored.value(0), kept) << sent;
    }
}

// Typed texts that name no value are refused and leave the value alone; a number beyond
// the range is clamped to its end.
TEST(ClapParameters, BadTypedTextsAreRefusedOrClamped) {
    Bundle bundle(claphost::bundlePath("qel_filter"));
    ASSERT_TRUE(bundle.ok()) << bundle.error();
    Instance instance(bundle);
    ASSERT_TRUE(instance.ok());
    const clap::Id kType = 0, kCutoff = 1;
    const std::string huge(100000, '9');
    for (clap::Id id : {kType, kCutoff}) {
        const double before = instance.value(id);
        for (const std::string& text : {std::string(), std::string("   "), huge, std::string("nan"), std::string("-inf"),
                                        std::string("0,5"), std::string("1e999"), std::string("Low Pass Pass"),
                                        std::string("12 kHz")}) {
            SCOPED_TRACE(std::to_string(id) + ": " + text.substr(0, 20));
            double value = -7.0;
            EXPECT_FALSE(instance.params().textToValue(instance.plugin(), id, text.c_str(), &value));
            EXPECT_EQ(value, -7.0);
        }
        double value = -7.0;
        EXPECT_FALSE(instance.params().textToValue(instance.plugin(), id, nullptr, &value));
        EXPECT_EQ(instance.value(id), before);
    }
    double value = -7.0;
    ASSERT_TRUE(instance.params().textToValue(instance.plugin(), kCutoff, "99999999", &value));
    EXPECT_EQ(value, 1.0);
    ASSERT_TRUE(instance.params().textToValue(instance.plugin(), kCutoff, "-5 Hz", &value));
    EXPECT_EQ(value, 0.0);
    ASSERT_TRUE(instance.params().textToValue(instance.plugin(), kCutoff, "1760 Hz", &value));
    EXPECT_EQ(instance.valueText(kCutoff, value), "1760 Hz");
    ASSERT_TRUE(instance.params().textToValue(instance.plugin(), kType, "HIGH PASS", &value));
    EXPECT_EQ(value, 2.0);
    char text[8] = {};
    EXPECT_FALSE(instance.params().valueToText(instance.plugin(), kCutoff, std::nan(""), text, sizeof text));
}

INSTANTIATE_TEST_SUITE_P(EveryDeliverable, ClapBundle, ::testing::ValuesIn(claphost::bundleNames()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

}  // namespace
