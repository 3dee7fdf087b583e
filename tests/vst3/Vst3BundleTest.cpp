// Every VST 3 bundle loaded as a host loads it, checked against the same library's VST 2
// build: factory and class, buses and arrangements, parameters, their texts and the
// program list, processing of any block length with parameter changes, state, and the
// answers to bad calls.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <set>
#include <sstream>

#include "DeclaredDeliverableCheck.h"
#include "FormatTestSupport.h"
#include "DescribedSteps.h"
#include "Vst3Buses.h"
#include "Vst3ClassInfo.h"
#include "Vst3ContextRequirements.h"
#include "Vst3TestHost.h"

namespace {

using namespace vst3;
using testhost::kLongText;
using testhost::noise;
using testhost::vst2Text;
using vst3host::Instance;
using vst3host::Module;
using vst3host::ParameterChanges;

constexpr ParamID kProgramId = 0x50524F47;
constexpr ParamID kBypassId = 0x42595053;

// The bits of the channels whose samples are all zero.
uint64 silentChannels(const vst3host::Channels& channels) {
    uint64 bits = 0;
    for (std::size_t c = 0; c < channels.size() && c < 64; ++c)
        if (std::all_of(channels[c].begin(), channels[c].end(), [](float s) { return s == 0.0f; }))
            bits |= uint64(1) << c;
    return bits;
}

// The format's Ambisonic (ACN) arrangements by width: orders 1 to 4 on the ACN speaker
// positions (ACN 0 to 3: bits 20 to 23, ACN 4 to 24: bits 38 to 58), orders 5 to 7 on the
// lowest bits.
struct AcnArrangement {
    int32 channels;
    SpeakerArrangement arrangement;
};
constexpr AcnArrangement kAcnArrangements[] = {
    {4, 0x0000000000F00000u},  {9, 0x000007C000F00000u},  {16, 0x0003FFC000F00000u},
    {25, 0x07FFFFC000F00000u}, {36, 0x0000000FFFFFFFFFu}, {49, 0x0001FFFFFFFFFFFFu},
    {64, 0xFFFFFFFFFFFFFFFFu},
};

// Zero for a width no order has.
SpeakerArrangement acnArrangement(int32 channels) {
    for (const AcnArrangement& a : kAcnArrangements)
        if (a.channels == channels) return a.arrangement;
    return 0;
}

TEST(Vst3Arrangements, AmbiXBusesTakeTheAcnArrangementOfTheirWidthAndOthersTheDefault) {
    for (const AcnArrangement& a : kAcnArrangements) {
        SCOPED_TRACE(a.channels);
        EXPECT_EQ(__builtin_popcountll(a.arrangement), a.channels);
        EXPECT_EQ(ambisonicArrangement(a.channels), a.arrangement);
        EXPECT_EQ(busArrangement(a.channels, true), a.arrangement);
        EXPECT_EQ(busArrangement(a.channels, false), defaultArrangement(a.channels));
        EXPECT_NE(busArrangement(a.channels, false), a.arrangement);
    }
    // Widths of no order have no Ambisonic arrangement; an AmbiX bus of such a width falls
    // back to the default one.
    for (const int32 channels : {-1, 0, 1, 2, 3, 5, 8, 10, 15, 17, 24, 63, 65}) {
        SCOPED_TRACE(channels);
        EXPECT_EQ(ambisonicArrangement(channels), 0u);
        EXPECT_EQ(busArrangement(channels, true), defaultArrangement(channels));
    }
}

class Vst3Bundle : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        module.reset(new Module(vst3host::binaryPath(GetParam())));
        ASSERT_TRUE(module->ok()) << module->error();
        instance.reset(new Instance(*module));
        ASSERT_TRUE(instance->ok());
        vst = testhost::startedVst2(GetParam());
        ASSERT_NE(vst, nullptr);
    }
    IEditController& controller() const { return instance->controller(); }
    std::int32_t vstParams() const { return vst->effect()->numParams; }
    bool hasPrograms() const { return vst->effect()->numPrograms > 1; }
    // The normalised value of VST 2 host value `v` (the VST 3 plain value).
    double normalized(std::int32_t i, double v) const { return controller().plainParamToNormalized(ParamID(i), v); }

    std::unique_ptr<Module> module;
    std::unique_ptr<Instance> instance;
    std::unique_ptr<testhost::TestHost> vst;
};

TEST(Vst3Bundles, EveryDeliverableHasABundleWithADistinctClassId) {
    const auto names = vst3host::bundleNames();
    ASSERT_FALSE(names.empty());
    std::set<std::string> ids;
    for (const std::string& name : names) {
        Module module(vst3host::binaryPath(name));
        ASSERT_TRUE(module.ok()) << name << ": " << module.error();
        const Uid cid = module.classId();
        EXPECT_TRUE(ids.insert(std::string(cid.tuid(), 16)).second) << "class ID used twice by " << name;
    }
}

// Each class carries its deliverable's declared name, vendor (the factory's too) and
// sub-categories, all in both the narrow and the UTF-16 records, and the project's version;
// the sub-categories are "Fx" followed by kinds from the format's list, each once.
TEST(Vst3Bundles, ClassesCarryTheDeclaredNamesVendorsCategoriesAndVersion) {
    testhost::checkDeclarations(vst3host::bundleNames());
    const std::set<std::string> kinds = {"Spatial", "Surround", "Tools", "Filter", "Stereo", "Mono", "Analyzer"};
    for (const std::string& library : vst3host::bundleNames()) {
        SCOPED_TRACE(library);
        const testhost::Deliverable* declared = testhost::declaredDeliverable(library);
        ASSERT_NE(declared, nullptr);
        Module module(vst3host::binaryPath(library));
        ASSERT_TRUE(module.ok()) << module.error();
        PFactoryInfo factoryInfo{};
        ASSERT_EQ(module.factory()->getFactoryInfo(&factoryInfo), kResultOk);
        EXPECT_STREQ(factoryInfo.vendor, declared->vendor);
        IPluginFactory3* factory3 = module.factory3();
        ASSERT_NE(factory3, nullptr);
        PClassInfo2 info2{};
        PClassInfoW infoW{};
        EXPECT_EQ(factory3->getClassInfo2(0, &info2), kResultOk);
        EXPECT_EQ(factory3->getClassInfoUnicode(0, &infoW), kResultOk);
        factory3->release();
        EXPECT_STREQ(info2.name, declared->displayName);
        EXPECT_EQ(vst3host::text(infoW.name), declared->displayName);
        EXPECT_STREQ(info2.vendor, declared->vendor);
        EXPECT_EQ(vst3host::text(infoW.vendor), declared->vendor);
        EXPECT_STREQ(info2.version, testhost::kProjectVersion);
        EXPECT_EQ(vst3host::text(infoW.version), testhost::kProjectVersion);
        EXPECT_STREQ(info2.subCategories, declared->vst3Categories);
        EXPECT_STREQ(infoW.subCategories, declared->vst3Categories);

        std::vector<std::string> parts;
        std::stringstream categories(info2.subCategories);
        for (std::string part; std::getline(categories, part, '|');) parts.push_back(part);
        ASSERT_GE(parts.size(), 2u) << info2.subCategories;
        EXPECT_EQ(parts[0], "Fx");
        for (std::size_t i = 1; i < parts.size(); ++i) {
            EXPECT_EQ(kinds.count(parts[i]), 1u) << "not a sub-category of the format: " << parts[i];
            EXPECT_EQ(std::count(parts.begin(), parts.end(), parts[i]), 1) << parts[i];
        }
    }
}

TEST_P(Vst3Bundle, FactoryDescribesOneAudioModuleClassNamedByTheUniqueId) {
    IPluginFactory& factory = *module->factory();
    ASSERT_EQ(factory.countClasses(), 1);
    PFactoryInfo factoryInfo{};
    ASSERT_EQ(factory.getFactoryInfo(&factoryInfo), kResultOk);
    EXPECT_EQ(factoryInfo.flags & PFactoryInfo::kUnicode, PFactoryInfo::kUnicode);

    PClassInfo info{};
    ASSERT_EQ(factory.getClassInfo(0, &info), kResultOk);
    EXPECT_TRUE(vst3ClassIdFor(vst->effect()->uniqueID).matches(info.cid));
    EXPECT_STREQ(info.category, "Audio Module Class");
    EXPECT_NE(std::string(info.name), "");

    IPluginFactory3* factory3 = module->factory3();
    ASSERT_NE(factory3, nullptr);
    PClassInfo2 info2{};
    PClassInfoW infoW{};
    ASSERT_EQ(factory3->getClassInfo2(0, &info2), kResultOk);
    ASSERT_EQ(factory3->getClassInfoUnicode(0, &infoW), kResultOk);
    EXPECT_EQ(std::memcmp(info2.cid, info.cid, 16), 0);
    EXPECT_EQ(std::memcmp(infoW.cid, info.cid, 16), 0);
    EXPECT_STREQ(info2.name, info.name);
    EXPECT_EQ(vst3host::text(infoW.name), info.name);
    factory3->release();

    // What a host may get wrong is refused with the documented codes, never a crash.
    EXPECT_EQ(factory.getClassInfo(1, &info), kInvalidArgument);
    EXPECT_EQ(factory.getClassInfo(0, nullptr), kInvalidArgument);
    void* object = reinterpret_cast<void*>(1);
    const Uid other = vst3ClassIdFor(vst->effect()->uniqueID + 1);
    EXPECT_EQ(factory.createInstance(other.tuid(), kIComponentIid.tuid(), &object), kNoInterface);
    EXPECT_EQ(object, nullptr);
    EXPECT_EQ(factory.createInstance(nullptr, kIComponentIid.tuid(), &object), kInvalidArgument);
    const Uid cid = module->classId();
    EXPECT_EQ(factory.createInstance(cid.tuid(), kIPlugViewIid.tuid(), &object), kNoInterface);
    EXPECT_EQ(object, nullptr);
}

TEST_P(Vst3Bundle, OneObjectIsComponentAndControllerAndRefusesOtherInterfaces) {
    TUID controllerId = {};
    EXPECT_NE(instance->component().getControllerClassId(controllerId), kResultOk);
    void* object = nullptr;
    ASSERT_EQ(controller().queryInterface(kIComponentIid.tuid(), &object), kResultOk);
    EXPECT_EQ(object, static_cast<void*>(&instance->component()));
    static_cast<FUnknown*>(object)->release();
    EXPECT_EQ(instance->component().queryInterface(kIPlugFrameIid.tuid(), &object), kNoInterface);
    EXPECT_EQ(object, nullptr);
    EXPECT_EQ(instance->component().queryInterface(kIPlugFrameIid.tuid(), nullptr), kInvalidArgument);
    // A host that initialises the controller side again finds the same object, unchanged.
    ASSERT_EQ(controller().setParamNormalized(0, 0.375), vstParams() > 0 ? kResultOk : kInvalidArgument);
    const std::vector<unsigned char> before = instance->saveState();
    EXPECT_EQ(controller().initialize(nullptr), kResultOk);
    EXPECT_EQ(instance->saveState(), before);
}

TEST_P(Vst3Bundle, BusesCarryThePluginsChannelsAndAcceptOnlyArrangementsThatFit) {
    IComponent& component = instance->component();
    IAudioProcessor& processor = instance->processor();
    const AEffect* record = vst->effect();
    EXPECT_EQ(instance->channels(kInput), record->numInputs);
    EXPECT_EQ(instance->channels(kOutput), record->numOutputs);
    EXPECT_EQ(component.getBusCount(kEvent, kInput), 0);
    EXPECT_EQ(component.getBusCount(kEvent, kOutput), 0);
    BusInfo bus{};
    EXPECT_EQ(component.getBusInfo(kAudio, kInput, 1, bus), kInvalidArgument);
    EXPECT_EQ(component.getBusInfo(kAudio, 7, 0, bus), kInvalidArgument);
    EXPECT_EQ(processor.canProcessSampleSize(kSample32), kResultTrue);
    EXPECT_EQ(processor.canProcessSampleSize(kSample64), kResultFalse);
    EXPECT_EQ(processor.getLatencySamples(), 0u);

    const int32 ins = record->numInputs ? 1 : 0;
    const int32 outs = record->numOutputs ? 1 : 0;
    SpeakerArrangement in = 0, out = 0;
    EXPECT_EQ(processor.getBusArrangement(kInput, 0, in), ins ? kResultOk : kInvalidArgument);
    EXPECT_EQ(processor.getBusArrangement(kOutput, 0, out), outs ? kResultOk : kInvalidArgument);
    EXPECT_EQ(processor.getBusArrangement(kOutput, 1, out), kInvalidArgument);
    // The arrangements say what the channels are: a side declared AmbiX takes the format's
    // Ambisonic (ACN) arrangement of its width, and only it claims the Ambisonic components
    // (ACN 0 to 3: bits 20 to 23, ACN 4 to 8: bits 38 to 42): the suite's B-format is not
    // AmbiX, and which of the converter's sides carries AmbiX follows its Direction
    // parameter. Plain sides carry no LFE (bits 3 and 18), mono and stereo as such. Each
    // is taken back as it was reported.
    const testhost::Deliverable* declared = testhost::declaredDeliverable(GetParam());
    ASSERT_NE(declared, nullptr) << "not a declared deliverable: " << GetParam();
    constexpr uint64 kAcnBits = 0xF00000u | 0x7C000000000u;
    struct Side {
        SpeakerArrangement arrangement;
        std::int32_t channels;
        bool ambix;
    };
    for (const Side& side : {Side{in, record->numInputs, declared->ambixInput},
                             Side{out, record->numOutputs, declared->ambixOutput}}) {
        if (side.channels == 0) continue;
        SCOPED_TRACE(side.ambix ? "AmbiX side" : "plain side");
        EXPECT_EQ(__builtin_popcountll(side.arrangement), side.channels);
        if (side.ambix) {
            EXPECT_EQ(side.arrangement, acnArrangement(side.channels)) << std::hex << side.arrangement;
            EXPECT_NE(side.arrangement, 0u);
            continue;
        }
        EXPECT_EQ(side.arrangement & ((uint64(1) << 3) | (uint64(1) << 18)), 0u) << std::hex << side.arrangement;
        EXPECT_EQ(side.arrangement & kAcnBits, 0u) << std::hex << side.arrangement;
        if (side.channels == 1) {
            EXPECT_EQ(side.arrangement, uint64(1) << 19);
        } else if (side.channels == 2) {
            EXPECT_EQ(side.arrangement, 3u);
        }
    }
    EXPECT_EQ(processor.setBusArrangements(&in, ins, &out, outs), kResultTrue);
    // Any arrangement of the right width fits (turned by one bit it keeps its width; the
    // only 64-channel arrangement stays itself); other widths and bus counts do not.
    const auto turned = [](SpeakerArrangement a) { return (a << 1) | (a >> 63); };
    SpeakerArrangement shiftedIn = turned(in), shiftedOut = turned(out);
    EXPECT_EQ(processor.setBusArrangements(&shiftedIn, ins, &shiftedOut, outs), kResultTrue);
    SpeakerArrangement got = 0;
    if (outs) {
        ASSERT_EQ(processor.getBusArrangement(kOutput, 0, got), kResultOk);
        EXPECT_EQ(got, shiftedOut);
    }
    // Bit 0 toggled: one channel more or one fewer.
    SpeakerArrangement otherWidth = out ^ 1, arrangements[2] = {in, in};
    EXPECT_EQ(processor.setBusArrangements(&in, ins, &otherWidth, outs), kResultFalse);
    EXPECT_EQ(processor.setBusArrangements(arrangements, 2, &out, outs), kResultFalse);
    EXPECT_EQ(processor.setBusArrangements(nullptr, 1, nullptr, 1), kInvalidArgument);
    EXPECT_EQ(processor.setBusArrangements(&in, -1, &out, outs), kInvalidArgument);
    if (outs) {
        ASSERT_EQ(processor.getBusArrangement(kOutput, 0, got), kResultOk);
        EXPECT_EQ(got, shiftedOut) << "a refused arrangement changed the bus";
    }
}

TEST_P(Vst3Bundle, ParametersAreTheVst2ParametersPlusProgramAndBypass) {
    ASSERT_EQ(controller().getParameterCount(), vstParams() + (hasPrograms() ? 1 : 0) + 1);
    for (std::int32_t i = 0; i < vstParams(); ++i) {
        SCOPED_TRACE(vst->parameterName(i));
        ParameterInfo info{};
        ASSERT_EQ(controller().getParameterInfo(i, info), kResultOk);
        EXPECT_EQ(info.id, ParamID(i));
        EXPECT_EQ(vst3host::text(info.title), testhost::trimmed(vst->readText(effGetParamName, i, kLongText).text));
        EXPECT_EQ(info.defaultNormalizedValue, normalized(i, vst->getParameter(i)));
        EXPECT_EQ(controller().getParamNormalized(ParamID(i)), info.defaultNormalizedValue);
        EXPECT_EQ(instance->valueText(ParamID(i), info.defaultNormalizedValue), vst2Text(*vst, i));
        const double last = testhost::describedParameter(*vst, i).last;
        EXPECT_EQ(controller().normalizedParamToPlain(ParamID(i), 0.3), last == 1.0 ? 0.3 : double(float(0.3 * last)));
    }
    ParameterInfo info{};
    EXPECT_EQ(controller().getParameterInfo(controller().getParameterCount(), info), kInvalidArgument);
    EXPECT_EQ(controller().getParameterInfo(-1, info), kInvalidArgument);
    String128 string = {};
    EXPECT_EQ(controller().getParamStringByValue(ParamID(vstParams()) + 1000, 0.5, string), kInvalidArgument);
    EXPECT_EQ(controller().setParamNormalized(ParamID(vstParams()) + 1000, 0.5), kInvalidArgument);
    EXPECT_EQ(controller().getParamStringByValue(0, 0.5, nullptr), kInvalidArgument);

    // The bypass: the adapter's own, last, a two-step automatable switch with its texts.
    ASSERT_EQ(controller().getParameterInfo(controller().getParameterCount() - 1, info), kResultOk);
    EXPECT_EQ(info.id, kBypassId);
    EXPECT_EQ(info.stepCount, 1);
    EXPECT_EQ(info.flags & (ParameterInfo::kIsBypass | ParameterInfo::kCanAutomate),
              ParameterInfo::kIsBypass | ParameterInfo::kCanAutomate);
    EXPECT_EQ(info.defaultNormalizedValue, 0.0);
    EXPECT_EQ(controller().getParamNormalized(kBypassId), 0.0);
    EXPECT_EQ(instance->valueText(kBypassId, 1.0), "On");
    EXPECT_EQ(instance->valueText(kBypassId, 0.0), "Off");
    String128 on = {u'O', u'n'};
    ParamValue typed = -1.0;
    ASSERT_EQ(controller().getParamValueByString(kBypassId, on, typed), kResultOk);
    EXPECT_EQ(typed, 1.0);
    if (!hasPrograms()) return;

    ASSERT_EQ(controller().getParameterInfo(vstParams(), info), kResultOk);
    EXPECT_EQ(info.id, kProgramId);
    EXPECT_EQ(info.stepCount, vst->effect()->numPrograms - 1);
    EXPECT_NE(info.flags & ParameterInfo::kIsProgramChange, 0);
}

// The text of any value is the VST 2 plug-in's own text at that value, it maps back to a
// value with the same text, and converting never moves the live value.
TEST_P(Vst3Bundle, ValueTextsAreThePluginsAndMapBack) {
    for (std::int32_t i = 0; i < vstParams(); ++i) {
        const double live = controller().getParamNormalized(ParamID(i));
        for (float v : {0.0f, 0.3f, 0.77f, 1.0f}) {
            SCOPED_TRACE(vst->parameterName(i) + " at " + std::to_string(v));
            vst->setParameter(i, v);
            const std::string text = instance->valueText(ParamID(i), normalized(i, v));
            EXPECT_EQ(text, vst2Text(*vst, i));
            if (testhost::describedParameter(*vst, i).steps > 0) continue;  // typed steps: Vst3Parameters tests
            String128 typed = {};
            for (std::size_t k = 0; k < text.size() && k < 127; ++k) typed[k] = char16(static_cast<unsigned char>(text[k]));
            ParamValue back = -1.0;
            ASSERT_EQ(controller().getParamValueByString(ParamID(i), typed, back), kResultOk) << text;
            EXPECT_EQ(instance->valueText(ParamID(i), back), text);
        }
        EXPECT_EQ(controller().getParamNormalized(ParamID(i)), live);
        vst->setParameter(i, float(live));
        String128 nonsense = {u'n', u'o', u'n', u'e', u' ', u'o', u'f', u' ', u'i', u't'};
        ParamValue unused = 0.0;
        EXPECT_EQ(controller().getParamValueByString(ParamID(i), nonsense, unused), kResultFalse);
    }
}

TEST_P(Vst3Bundle, ProgramListNamesThePluginsProgramsAndTheParameterSelectsThem) {
    IUnitInfo* units = instance->units();
    ASSERT_NE(units, nullptr);
    ASSERT_EQ(units->getUnitCount(), 1);
    UnitInfo unit{};
    ASSERT_EQ(units->getUnitInfo(0, unit), kResultOk);
    EXPECT_EQ(units->getUnitInfo(1, unit), kInvalidArgument);
    if (!hasPrograms()) {
        EXPECT_EQ(units->getProgramListCount(), 0);
        EXPECT_EQ(unit.programListId, kNoProgramListId);
        return;
    }
    ASSERT_EQ(units->getProgramListCount(), 1);
    ProgramListInfo list{};
    ASSERT_EQ(units->getProgramListInfo(0, list), kResultOk);
    EXPECT_EQ(unit.programListId, list.id);
    const std::int32_t programs = vst->effect()->numPrograms;
    ASSERT_EQ(list.programCount, programs);
    String128 name = {};
    for (std::int32_t p = 0; p < programs; ++p) {
        ASSERT_EQ(units->getProgramName(list.id, p, name), kResultOk);
        vst->dispatch(effSetProgram, 0, p);
        EXPECT_EQ(vst3host::text(name), testhost::trimmed(vst->readText(effGetProgramName, 0, kLongText).text));
        EXPECT_EQ(instance->valueText(kProgramId, controller().plainParamToNormalized(kProgramId, p)),
                  vst3host::text(name));
    }
    EXPECT_EQ(units->getProgramName(list.id, programs, name), kInvalidArgument);
    EXPECT_EQ(units->getProgramName(list.id + 1, 0, name), kInvalidArgument);
    ParamValue typed = -1.0;
    ASSERT_EQ(controller().getParamValueByString(kProgramId, name, typed), kResultOk);
    EXPECT_EQ(instance->valueText(kProgramId, typed), vst3host::text(name)) << "a name maps to a program of that name";

    // The last program through a process call's changes, as hosts automate it.
    ASSERT_TRUE(instance->activateAndStart(48000.0, 64));
    ParameterChanges changes;
    changes.add(kProgramId, 1.0);
    EXPECT_EQ(instance->processWithoutBuffers(0, &changes), kResultOk);
    vst->dispatch(effSetProgram, 0, programs - 1);
    EXPECT_EQ(controller().getParamNormalized(kProgramId), 1.0);
    for (std::int32_t i = 0; i < vstParams(); ++i)
        EXPECT_EQ(controller().getParamNormalized(ParamID(i)), normalized(i, vst->getParameter(i))) << i;

    // The first program through the controller, as a host's program menu selects it: the
    // host is told to read every value again.
    const std::size_t restarts = instance->handler().restarts.size();
    ASSERT_EQ(controller().setParamNormalized(kProgramId, 0.0), kResultOk);
    EXPECT_EQ(controller().getParamNormalized(kProgramId), 0.0);
    EXPECT_GT(instance->handler().restarts.size(), restarts);
    EXPECT_EQ(controller().setParamNormalized(kProgramId, std::nan("")), kInvalidArgument);
}

TEST_P(Vst3Bundle, ProcessesAnyBlockLengthWithChangesAppliedAtTheBlockStart) {
    IAudioProcessor& processor = instance->processor();
    EXPECT_EQ(instance->process({}, 16).result, kNotInitialized) << "processing before activation";
    ASSERT_TRUE(instance->activateAndStart(48000.0, 512));
    ParameterChanges first;
    for (std::int32_t i = 0; i < vstParams(); ++i) first.add(ParamID(i), 0.25);
    first.add(ParamID(vstParams()) + 1000, 0.5);  // unknown: ignored
    EXPECT_EQ(instance->process({}, 0, &first).result, kResultOk);
    for (std::int32_t i = 0; i < vstParams(); ++i) {
        vst->setParameter(i, float(controller().normalizedParamToPlain(ParamID(i), 0.25)));
        EXPECT_EQ(controller().getParamNormalized(ParamID(i)), normalized(i, vst->getParameter(i))) << i;
    }

    const int32 ins = instance->channels(kInput);
    const int32 outs = instance->channels(kOutput);
    for (int32 frames : {1, 37, 512}) {
        const vst3host::Block block = instance->process(noise(std::uint32_t(ins), std::uint32_t(frames)), frames);
        EXPECT_EQ(block.result, kResultOk);
        EXPECT_EQ(block.silenceFlags, silentChannels(block.outputs)) << "exactly the all-zero channels are flagged";
        for (const auto& channel : block.outputs)
            for (float sample : channel) ASSERT_TRUE(std::isfinite(sample) && sample != -999.0f) << frames;
    }
    EXPECT_EQ(instance->process({}, 513).result, kInvalidArgument) << "more than the set-up's largest block";
    EXPECT_EQ(instance->processWithoutBuffers(16), ins || outs ? kInvalidArgument : kResultOk);
    ProcessData doubles{};
    doubles.symbolicSampleSize = kSample64;
    doubles.numSamples = 16;
    EXPECT_EQ(processor.process(doubles), kInvalidArgument);

    // Two fresh instances, one given the change at sample 0 and one late in the block,
    // render the same samples: the change applies to the whole block.
    if (vstParams() == 0) return;
    vst3host::Channels renders[2];
    for (int late = 0; late < 2; ++late) {
        Instance fresh(*module);
        ASSERT_TRUE(fresh.activateAndStart(48000.0, 256));
        ParameterChanges changes;
        for (std::int32_t i = 0; i < vstParams(); ++i) changes.add(ParamID(i), 0.6, late ? 200 : 0);
        renders[late] = fresh.process(noise(std::uint32_t(ins), 256), 256, &changes).outputs;
    }
    EXPECT_EQ(renders[0], renders[1]);
}

// Output buses as hosts may hand them over: too narrow, without a channel array, with a
// missing channel (all refused), or wider than the plug-in (its extra channels cleared and
// flagged silent).
TEST_P(Vst3Bundle, OutputBusesThatDoNotFitAreRefusedAndSurplusChannelsCleared) {
    const int32 ins = instance->channels(kInput);
    const int32 outs = instance->channels(kOutput);
    ASSERT_GT(outs, 0);
    ASSERT_TRUE(instance->activateAndStart(48000.0, 64));
    struct Case {
        const char* name;
        int32 channels;
        bool noArray;
        bool missingChannel;
        tresult expected;
    };
    const Case cases[] = {
        {"one channel too few", outs - 1, false, false, kInvalidArgument},
        {"no channel array", outs, true, false, kInvalidArgument},
        {"a channel missing", outs, false, true, kInvalidArgument},
        {"two channels more", outs + 2, false, false, kResultOk},
    };
    std::vector<std::vector<float>> in(std::size_t(ins), std::vector<float>(64, 0.25f));
    std::vector<float*> inPointers;
    for (auto& channel : in) inPointers.push_back(channel.data());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::vector<float>> out(std::size_t(outs + 2), std::vector<float>(64, -999.0f));
        std::vector<float*> outPointers;
        for (auto& channel : out) outPointers.push_back(channel.data());
        if (c.missingChannel) outPointers[std::size_t(outs - 1)] = nullptr;
        AudioBusBuffers inBus{};
        inBus.numChannels = ins;
        inBus.channelBuffers32 = inPointers.data();
        AudioBusBuffers outBus{};
        outBus.numChannels = c.channels;
        outBus.channelBuffers32 = c.noArray ? nullptr : outPointers.data();
        ProcessData data{};
        data.symbolicSampleSize = kSample32;
        data.numSamples = 64;
        data.numInputs = ins ? 1 : 0;
        data.inputs = ins ? &inBus : nullptr;
        data.numOutputs = 1;
        data.outputs = &outBus;
        ASSERT_EQ(instance->processor().process(data), c.expected);
        if (c.expected != kResultOk) continue;
        for (int32 ch = outs; ch < c.channels; ++ch)
            EXPECT_EQ(out[std::size_t(ch)], std::vector<float>(64, 0.0f)) << "surplus channel " << ch;
        out.resize(std::size_t(c.channels));
        EXPECT_EQ(outBus.silenceFlags, silentChannels(out));
        // Every surplus channel the 64 flags reach (a 64-channel plug-in's reach none).
        uint64 surplusFlags = 0;
        for (int32 ch = outs; ch < c.channels && ch < 64; ++ch) surplusFlags |= uint64(1) << ch;
        EXPECT_EQ(outBus.silenceFlags & surplusFlags, surplusFlags) << "every surplus channel";
    }
}

// A set-up while active (as hosts send it right after activation) is taken: a new block
// size holds from then on, and a new rate re-activates the plug-in as a fresh activation
// at that rate would.
TEST_P(Vst3Bundle, SetUpWhileActiveIsAppliedAndOutOfRangeRefused) {
    IAudioProcessor& processor = instance->processor();
    ProcessSetup doubles{kRealtime, kSample64, 512, 48000.0};
    EXPECT_EQ(processor.setupProcessing(doubles), kResultFalse);
    ProcessSetup noRate{kRealtime, kSample32, 512, 0.0};
    EXPECT_EQ(processor.setupProcessing(noRate), kInvalidArgument);
    ProcessSetup noBlock{kRealtime, kSample32, 0, 48000.0};
    EXPECT_EQ(processor.setupProcessing(noBlock), kInvalidArgument);
    ASSERT_TRUE(instance->activateAndStart(48000.0, 128));
    EXPECT_EQ(processor.setupProcessing(doubles), kResultFalse);
    EXPECT_EQ(instance->process({}, 129).result, kInvalidArgument) << "a refused set-up changes nothing";
    ProcessSetup larger{kRealtime, kSample32, 4096, 48000.0};
    EXPECT_EQ(processor.setupProcessing(larger), kResultOk);
    EXPECT_EQ(instance->process({}, 4096).result, kResultOk);
    EXPECT_EQ(instance->process({}, 4097).result, kInvalidArgument);

    // A twin with the same history is stopped, set up at the new rate and started again,
    // as hosts do it between activations; both then render the same.
    Instance twin(*module);
    ASSERT_TRUE(twin.activateAndStart(48000.0, 128));
    ASSERT_EQ(twin.processor().setupProcessing(larger), kResultOk);
    ASSERT_EQ(twin.process({}, 4096).result, kResultOk);
    ProcessSetup faster{kRealtime, kSample32, 4096, 96000.0};
    ASSERT_EQ(twin.processor().setProcessing(0), kResultOk);
    ASSERT_EQ(twin.component().setActive(0), kResultOk);
    ASSERT_EQ(twin.processor().setupProcessing(faster), kResultOk);
    ASSERT_EQ(twin.component().setActive(1), kResultOk);
    ASSERT_EQ(twin.processor().setProcessing(1), kResultOk);

    const vst3host::Channels input = noise(std::uint32_t(instance->channels(kInput)), 1024);
    ASSERT_EQ(processor.setupProcessing(faster), kResultOk);
    const vst3host::Block moved = instance->process(input, 1024);
    const vst3host::Block direct = twin.process(input, 1024);
    ASSERT_EQ(moved.result, kResultOk);
    EXPECT_EQ(moved.outputs, direct.outputs) << "as if re-activated at the new rate";
}

TEST_P(Vst3Bundle, ProcessorNeedsNoTransportFields) {
    void* object = nullptr;
    ASSERT_EQ(instance->component().queryInterface(kIProcessContextRequirementsIid.tuid(), &object), kResultOk);
    auto* requirements = static_cast<IProcessContextRequirements*>(object);
    EXPECT_EQ(requirements->getProcessContextRequirements(), 0u);
    requirements->release();
}

// Bypassed, input c reaches output c and outputs without an input are silent; switching
// glides linearly over 10 ms (480 samples at 48 kHz) from the processed signal to the
// passed-through one and back, starting at the switching block's first sample. Checked
// against a twin instance that is never bypassed, rendering the same input.
TEST_P(Vst3Bundle, BypassPassesInputsThroughAndGlidesInAndOut) {
    constexpr int32 kFrames = 256;
    constexpr int kFadeFrames = 480;
    const int32 ins = instance->channels(kInput);
    const int32 outs = instance->channels(kOutput);
    Instance twin(*module);
    ASSERT_TRUE(instance->activateAndStart(48000.0, kFrames));
    ASSERT_TRUE(twin.activateAndStart(48000.0, kFrames));
    // Blocks 0-1 processed, 2-5 bypassed, 6-9 processed again.
    const vst3host::Channels all = noise(std::uint32_t(ins), 10 * kFrames);
    std::vector<float> processed, passed, got;  // channel-interleaved per frame
    for (int b = 0; b < 10; ++b) {
        vst3host::Channels input;
        for (const auto& channel : all) input.emplace_back(channel.begin() + b * kFrames, channel.begin() + (b + 1) * kFrames);
        ParameterChanges changes;
        if (b == 2 || b == 6) changes.add(kBypassId, b == 2 ? 1.0 : 0.0, 100);
        const vst3host::Block block = instance->process(input, kFrames, &changes);
        const vst3host::Block reference = twin.process(input, kFrames);
        ASSERT_EQ(block.result, kResultOk);
        for (int32 f = 0; f < kFrames; ++f)
            for (int32 c = 0; c < outs; ++c) {
                got.push_back(block.outputs[std::size_t(c)][std::size_t(f)]);
                processed.push_back(reference.outputs[std::size_t(c)][std::size_t(f)]);
                passed.push_back(c < ins ? input[std::size_t(c)][std::size_t(f)] : 0.0f);
            }
        if (b == 2) {
            EXPECT_EQ(controller().getParamNormalized(kBypassId), 1.0);
        }
    }
    auto gainAt = [&](int frame) {  // 0: processed, 1: passed through
        const int in = frame - 2 * kFrames, outFade = frame - 6 * kFrames;
        if (outFade >= 0) return std::max(0.0, 1.0 - double(outFade) / kFadeFrames);
        if (in >= 0) return std::min(1.0, double(in) / kFadeFrames);
        return 0.0;
    };
    for (int frame = 0; frame < 10 * kFrames; ++frame)
        for (int32 c = 0; c < outs; ++c) {
            const std::size_t i = std::size_t(frame) * std::size_t(outs) + std::size_t(c);
            const double g = gainAt(frame);
            const double want = processed[i] + g * (passed[i] - processed[i]);
            ASSERT_NEAR(got[i], want, 1e-6 * (1.0 + std::fabs(processed[i]) + std::fabs(passed[i])))
                << "frame " << frame << " channel " << c << " gain " << g;
        }
}

TEST_P(Vst3Bundle, StateRoundTripsAndDamagedStateChangesNothing) {
    ParameterChanges first, second;
    for (std::int32_t i = 0; i < vstParams(); ++i) {
        first.add(ParamID(i), 0.125 + 0.5 * ((i * 7) % 4) / 4.0);
        second.add(ParamID(i), 0.9 - 0.5 * ((i * 5) % 4) / 4.0);
    }
    ASSERT_EQ(instance->processWithoutBuffers(0, &first), kResultOk);
    const std::vector<unsigned char> saved = instance->saveState();
    ASSERT_FALSE(saved.empty());
    ASSERT_EQ(instance->processWithoutBuffers(0, &second), kResultOk);
    const std::vector<unsigned char> other = instance->saveState();
    ASSERT_NE(other, saved);

    const auto damaged = testhost::damagedStates(saved);
    for (std::size_t d = 0; d < damaged.size(); ++d) {
        EXPECT_EQ(instance->loadState(damaged[d]), kResultFalse) << "damage " << d;
        EXPECT_EQ(instance->saveState(), other) << "damage " << d;
    }
    EXPECT_EQ(instance->component().setState(nullptr), kInvalidArgument);
    EXPECT_EQ(instance->component().getState(nullptr), kInvalidArgument);

    const std::size_t restarts = instance->handler().restarts.size();
    ASSERT_EQ(instance->loadState(saved), kResultOk);
    EXPECT_EQ(instance->saveState(), saved);
    EXPECT_GT(instance->handler().restarts.size(), restarts) << "the host is told to read the values again";

    // A fresh object takes the state as a component, and as a controller the same bytes.
    Instance fresh(*module);
    ASSERT_TRUE(fresh.ok());
    ASSERT_EQ(fresh.loadState(saved), kResultOk);
    EXPECT_EQ(fresh.saveState(), saved);
    Instance controllerSide(*module);
    vst3host::MemoryStream stream(saved);
    ASSERT_EQ(controllerSide.controller().setComponentState(&stream), kResultOk);
    EXPECT_EQ(controllerSide.saveState(), saved);
}

// Representative parameters of every deliverable with whole steps, as their tables declare
// them: the step count, whether the steps are named choices, and the last step's VST 2 value.
struct StepCase {
    const char* bundle;
    std::int32_t index;
    std::int32_t steps;
    bool list;
    double last;
};
const StepCase kStepCases[] = {
    {"orva_convert", 0, 1, true, 1.0},     {"orva_convert", 1, 1, true, 1.0},       {"orva_binaural", 0, 1, true, 1.0},
    {"orva_binaural", 1, 0, false, 1.0},   {"qel_filter", 0, 2, true, 1.0},         {"qel_filter", 1, 0, false, 1.0},
    {"orva_decoder_ui", 0, 7, true, 1.0},  {"halvane", 0, 10, false, 10.0},         {"halvane", 1, 0, false, 1.0},
    {"halvane", 3, 1, false, 1.0},         {"orva_panner_master", 2, 5, false, 1.0}, {"orva_field", 3, 5, false, 1.0},
    {"orva_zoom", 2, 0, false, 1.0},
};

// Each step n is normalised n / steps: its text is the VST 2 text of that step's value, the
// text maps back to exactly n / steps, and the plug-in receives the step's VST 2 value.
TEST(Vst3Parameters, WholeStepsAreDeclaredAndEveryStepRoundTrips) {
    for (const StepCase& c : kStepCases) {
        SCOPED_TRACE(std::string(c.bundle) + " parameter " + std::to_string(c.index));
        Module module(vst3host::binaryPath(c.bundle));
        ASSERT_TRUE(module.ok()) << module.error();
        Instance instance(module);
        ASSERT_TRUE(instance.ok());
        const auto vst = testhost::startedVst2(c.bundle);
        ASSERT_NE(vst, nullptr);
        ParameterInfo info{};
        ASSERT_EQ(instance.controller().getParameterInfo(c.index, info), kResultOk);
        EXPECT_EQ(info.stepCount, c.steps);
        EXPECT_EQ((info.flags & ParameterInfo::kIsList) != 0, c.list);
        for (std::int32_t n = 0; c.steps > 0 && n <= c.steps; ++n) {
            const double norm = double(n) / c.steps;
            const float plain = float(c.last * n / c.steps);
            EXPECT_EQ(float(instance.controller().normalizedParamToPlain(ParamID(c.index), norm)), plain);
            vst->setParameter(c.index, plain);
            const std::string text = instance.valueText(ParamID(c.index), norm);
            EXPECT_EQ(text, vst2Text(*vst, c.index)) << n;
            String128 typed = {};
            for (std::size_t k = 0; k < text.size() && k < 127; ++k) typed[k] = char16(static_cast<unsigned char>(text[k]));
            ParamValue back = -1.0;
            if (c.bundle != std::string("halvane") || c.index != 0) {  // every rig shows "Pentagon"
                ASSERT_EQ(instance.controller().getParamValueByString(ParamID(c.index), typed, back), kResultOk) << text;
                EXPECT_EQ(back, norm) << text;
            }
            ParameterChanges changes;
            changes.add(ParamID(c.index), norm);
            ASSERT_EQ(instance.processWithoutBuffers(0, &changes), kResultOk);
            EXPECT_EQ(instance.controller().getParamNormalized(ParamID(c.index)), norm) << n;
        }
    }
}

// The rig choice carries rigs 0 to 10: normalised n / 10 reaches the plug-in as rig n and
// survives a state round trip into a fresh instance.
TEST(Vst3Parameters, RigChoiceStoresAndRestoresRigsUpToTen) {
    Module module(vst3host::binaryPath("halvane"));
    ASSERT_TRUE(module.ok()) << module.error();
    Instance instance(module);
    ASSERT_TRUE(instance.ok());
    for (int rigNumber : {3, 7, 10}) {
        ParameterChanges changes;
        changes.add(ParamID(0), rigNumber / 10.0);
        ASSERT_EQ(instance.processWithoutBuffers(0, &changes), kResultOk);
        const std::vector<unsigned char> saved = instance.saveState();
        Instance restored(module);
        ASSERT_TRUE(restored.ok());
        ASSERT_EQ(restored.loadState(saved), kResultOk);
        EXPECT_EQ(restored.controller().getParamNormalized(0), rigNumber / 10.0);
        EXPECT_EQ(restored.controller().normalizedParamToPlain(0, restored.controller().getParamNormalized(0)), rigNumber);
    }
}

// Typed texts that name no value are refused and leave the value alone; a number beyond
// the range is clamped to its end.
TEST(Vst3Parameters, BadTypedTextsAreRefusedOrClamped) {
    Module module(vst3host::binaryPath("qel_filter"));
    ASSERT_TRUE(module.ok()) << module.error();
    Instance instance(module);
    ASSERT_TRUE(instance.ok());
    auto typedValue = [&](ParamID id, const std::u16string& text, ParamValue& value) {
        String128 typed = {};
        std::copy_n(text.begin(), std::min<std::size_t>(text.size(), 127), typed);
        return instance.controller().getParamValueByString(id, typed, value);
    };
    const ParamID kType = 0, kCutoff = 1;
    const std::u16string huge(127, u'9');
    for (ParamID id : {kType, kCutoff}) {
        const ParamValue before = instance.controller().getParamNormalized(id);
        for (const std::u16string& text :
             {std::u16string(), std::u16string(u"   "), huge, std::u16string(u"nan"), std::u16string(u"inf"),
              std::u16string(u"0,5"), std::u16string(u"1e999"), std::u16string(u"Low Pass Pass"), std::u16string(u"12 kHz")}) {
            SCOPED_TRACE(std::to_string(id) + ": " + std::string(text.begin(), text.end()));
            ParamValue value = -7.0;
            if (id == kCutoff && text == huge) {  // a number, beyond the range
                ASSERT_EQ(typedValue(id, text, value), kResultOk);
                EXPECT_EQ(value, 1.0);
                continue;
            }
            EXPECT_EQ(typedValue(id, text, value), kResultFalse);
            EXPECT_EQ(value, -7.0);
        }
        EXPECT_EQ(instance.controller().getParamNormalized(id), before);
    }
    ParamValue value = -7.0;
    ASSERT_EQ(typedValue(kCutoff, u"-1e30", value), kResultOk);
    EXPECT_EQ(value, 0.0);
    ASSERT_EQ(typedValue(kCutoff, u"1760 Hz", value), kResultOk);
    EXPECT_EQ(instance.valueText(kCutoff, value), "1760 Hz");
    ASSERT_EQ(typedValue(kType, u"band pass", value), kResultOk);
    EXPECT_EQ(value, 0.5);
    ASSERT_EQ(typedValue(kType, u"9", value), kResultFalse) << "the type shows names, not numbers";
}

// The rig decoder switches its loudspeaker test off itself when the test ends (at once
// when there is nothing to play); the host hears of it in that process call's output
// changes, with no editor open, and not through the component handler.
TEST(Vst3OwnChanges, RigDecoderTestEndReachesTheHostWithTheProcessCall) {
    constexpr ParamID kSpeakerTest = 4;
    Module module(vst3host::binaryPath("halvane"));
    ASSERT_TRUE(module.ok()) << module.error();
    Instance instance(module);
    ASSERT_TRUE(instance.ok());
    ASSERT_TRUE(instance.activateAndStart(48000.0, 512));
    ParameterChanges on;
    on.add(kSpeakerTest, 1.0);
    bool ended = false;
    for (int block = 0; block < 2000 && !ended; ++block) {
        ParameterChanges out;
        ASSERT_EQ(instance.process({}, 512, block == 0 ? &on : nullptr, &out).result, kResultOk);
        for (int32 q = 0; q < out.getParameterCount(); ++q) {
            IParamValueQueue* queue = out.getParameterData(q);
            ASSERT_NE(queue, nullptr);
            ASSERT_EQ(queue->getParameterId(), kSpeakerTest);
            ASSERT_EQ(queue->getPointCount(), 1);
            int32 offset = -1;
            ParamValue value = -1.0;
            ASSERT_EQ(queue->getPoint(0, offset, value), kResultOk);
            EXPECT_EQ(value, 0.0);
            ended = true;
        }
    }
    EXPECT_TRUE(ended) << "the test's end never reached the host";
    EXPECT_EQ(instance.controller().getParamNormalized(kSpeakerTest), 0.0);
    EXPECT_TRUE(instance.handler().edits.empty()) << "a change made while rendering went to the UI-thread handler";
}

INSTANTIATE_TEST_SUITE_P(EveryDeliverable, Vst3Bundle, ::testing::ValuesIn(vst3host::bundleNames()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

}  // namespace
