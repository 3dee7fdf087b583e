// States between builds and formats, through the VST 3 and CLAP builds as hosts load them:
// a state saved by an older or newer shape of a plug-in (fewer or more parameters) loads
// into another, today's states of some deliverables (fixtures/) still load, states carry
// and restore the selected program with its values, and sealed but inconsistent states
// are refused without a change.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ClapTestHost.h"
#include "DescribedSteps.h"
#include "FormatTestSupport.h"
#include "Vst3TestHost.h"

namespace {

using Bytes = std::vector<unsigned char>;

// One instance of a VST 3 or CLAP build, reduced to what a state touches.
class Plugin {
public:
    virtual ~Plugin() = default;
    virtual bool ok() const = 0;
    virtual int params() const = 0;  // the plug-in's parameters, the adapter's own not counted
    // Values are the plug-in's VST 2 host values, whatever the format carries.
    virtual double value(int index) const = 0;
    virtual double defaultValue(int index) const = 0;
    virtual void set(int index, double value) = 0;
    virtual Bytes save() const = 0;
    virtual bool load(const Bytes& bytes) = 0;
};

class Vst3Plugin final : public Plugin {
public:
    explicit Vst3Plugin(const std::string& binary) : module_(binary), instance_(module_) {}
    bool ok() const override { return module_.ok() && instance_.ok(); }
    int params() const override {
        int count = 0;
        for (vst3::int32 i = 0; i < controller().getParameterCount(); ++i)
            if (!(info(i).flags & (vst3::ParameterInfo::kIsProgramChange | vst3::ParameterInfo::kIsBypass))) ++count;
        return count;
    }
    double value(int index) const override {
        return controller().normalizedParamToPlain(vst3::ParamID(index),
                                                   controller().getParamNormalized(vst3::ParamID(index)));
    }
    double defaultValue(int index) const override {
        return controller().normalizedParamToPlain(vst3::ParamID(index), info(index).defaultNormalizedValue);
    }
    void set(int index, double value) override {
        vst3host::ParameterChanges changes;
        changes.add(vst3::ParamID(index), controller().plainParamToNormalized(vst3::ParamID(index), value));
        instance_.processWithoutBuffers(0, &changes);
    }
    Bytes save() const override { return instance_.saveState(); }
    bool load(const Bytes& bytes) override { return instance_.loadState(bytes) == vst3::kResultOk; }

    vst3::IEditController& controller() const { return instance_.controller(); }
    bool hasPrograms() const {
        for (vst3::int32 i = 0; i < controller().getParameterCount(); ++i)
            if (info(i).flags & vst3::ParameterInfo::kIsProgramChange) return true;
        return false;
    }
    // The selected program through the program parameter, as hosts select one.
    int program() const {
        return int(std::lround(controller().normalizedParamToPlain(
            kProgramId, controller().getParamNormalized(kProgramId))));
    }
    void selectProgram(int program) {
        controller().setParamNormalized(kProgramId, controller().plainParamToNormalized(kProgramId, program));
    }
    static constexpr vst3::ParamID kProgramId = 0x50524F47;

private:
    vst3::ParameterInfo info(vst3::int32 index) const {
        vst3::ParameterInfo info{};
        controller().getParameterInfo(index, info);
        return info;
    }
    vst3host::Module module_;
    mutable vst3host::Instance instance_;
};

class ClapPlugin final : public Plugin {
public:
    // `stepsPerHostUnit` turns host values into CLAP values (a stepped parameter's CLAP value
    // is its step number); parameters it leaves out carry host values.
    explicit ClapPlugin(const std::string& path, std::vector<double> stepsPerHostUnit = {})
        : bundle_(path), instance_(bundle_), scale_(std::move(stepsPerHostUnit)) {}
    bool ok() const override { return bundle_.ok() && instance_.ok(); }
    int params() const override { return int(instance_.params().count(instance_.plugin())); }
    double value(int index) const override { return instance_.value(clap::Id(index)) / scale(index); }
    double defaultValue(int index) const override {
        clap::ParamInfo info{};
        instance_.params().getInfo(instance_.plugin(), std::uint32_t(index), &info);
        return info.defaultValue / scale(index);
    }
    void set(int index, double value) override {
        claphost::ParameterEvents events;
        events.add(clap::Id(index), value * scale(index));
        instance_.flush(events);
    }
    Bytes save() const override { return instance_.saveState(); }
    bool load(const Bytes& bytes) override { return instance_.loadState(bytes); }

private:
    double scale(int index) const { return std::size_t(index) < scale_.size() ? scale_[std::size_t(index)] : 1.0; }
    claphost::Bundle bundle_;
    claphost::Instance instance_;
    std::vector<double> scale_;
};

std::string shapeName(int shape) { return "orva_state_shape" + std::to_string(shape); }

std::string shapeVst3(int shape) {
    const std::string name = shapeName(shape);
    return std::string(ORVA_STATE_DIST_DIR) + "/vst3/" + name + ".vst3/Contents/" + ORVA_STATE_VST3_BINARY_DIR + "/" +
           name + ORVA_STATE_VST3_SUFFIX;
}

std::string shapeClap(int shape) { return std::string(ORVA_STATE_DIST_DIR) + "/clap/" + shapeName(shape) + ".clap"; }

enum class Format { Vst3, Clap };

std::unique_ptr<Plugin> shape(Format format, int number) {
    if (format == Format::Vst3) return std::make_unique<Vst3Plugin>(shapeVst3(number));
    return std::make_unique<ClapPlugin>(shapeClap(number));
}

std::unique_ptr<Plugin> deliverable(Format format, const std::string& name) {
    if (format == Format::Vst3) return std::make_unique<Vst3Plugin>(vst3host::binaryPath(name));
    std::vector<double> scale;
    if (auto vst = testhost::startedVst2(name))
        for (std::int32_t i = 0; i < vst->effect()->numParams; ++i)
            scale.push_back(testhost::clapStepsPerHostUnit(*vst, i));
    return std::make_unique<ClapPlugin>(claphost::bundlePath(name), std::move(scale));
}

// Values that are neither a default nor a program's value.
double savedValue(int index) { return 0.97 - 0.11 * index; }

std::vector<double> values(const Plugin& plugin) {
    std::vector<double> all;
    for (int i = 0; i < plugin.params(); ++i) all.push_back(plugin.value(i));
    return all;
}

// The parameter values as the state holds them (float32).
double asStored(double value) { return double(float(value)); }

struct Move {
    Format format;
    int from, to;  // shapes: 1 has 3 parameters, 2 has 5, 3 has 7
};

class StateBetweenShapes : public ::testing::TestWithParam<Move> {};

TEST_P(StateBetweenShapes, KnownValuesLoadAndTheRestTakeTheirDefaults) {
    const Move move = GetParam();
    auto saver = shape(move.format, move.from);
    auto loader = shape(move.format, move.to);
    ASSERT_TRUE(saver->ok() && loader->ok());
    ASSERT_EQ(saver->params(), 1 + 2 * move.from);
    ASSERT_EQ(loader->params(), 1 + 2 * move.to);
    for (int i = 0; i < saver->params(); ++i) saver->set(i, savedValue(i));
    for (int i = 0; i < loader->params(); ++i) loader->set(i, 0.01);  // neither saved nor default

    ASSERT_TRUE(loader->load(saver->save()));
    for (int i = 0; i < loader->params(); ++i) {
        const double expected = i < saver->params() ? asStored(savedValue(i)) : loader->defaultValue(i);
        EXPECT_EQ(loader->value(i), expected) << "parameter " << i;
    }
    // What the loader saves in turn loads back into the saver with the values it knew.
    auto back = shape(move.format, move.from);
    ASSERT_TRUE(back->load(loader->save()));
    for (int i = 0; i < back->params(); ++i)
        EXPECT_EQ(back->value(i), i < loader->params() ? asStored(savedValue(i)) : back->defaultValue(i));
}

std::vector<Move> everyMove() {
    std::vector<Move> moves;
    for (Format format : {Format::Vst3, Format::Clap})
        for (int from = 1; from <= 3; ++from)
            for (int to = 1; to <= 3; ++to) moves.push_back({format, from, to});
    return moves;
}

INSTANTIATE_TEST_SUITE_P(OlderAndNewer, StateBetweenShapes, ::testing::ValuesIn(everyMove()),
                         [](const ::testing::TestParamInfo<Move>& info) {
                             return std::string(info.param.format == Format::Vst3 ? "Vst3" : "Clap") + "_shape" +
                                    std::to_string(info.param.from) + "_to_shape" + std::to_string(info.param.to);
                         });

// --- today's states -------------------------------------------------------------------

Bytes fixture(const std::string& file) {
    std::ifstream in(std::string(ORVA_STATE_FIXTURES) + "/" + file, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// What the fixtures were saved after: each parameter set to this value on a new instance.
double fixtureValue(int index) { return 0.125 + 0.5 * ((index * 7) % 4) / 4.0; }

struct Fixture {
    const char* bundle;
    int restored;  // parameters the state holds: the rig decoder's chunk leaves out its test switches
};

class TodaysStates : public ::testing::TestWithParam<Fixture> {};

TEST_P(TodaysStates, LoadIntoThisBuildWithTheValuesTheyWereSavedWith) {
    const Fixture fixtureCase = GetParam();
    const Bytes saved = fixture(std::string(fixtureCase.bundle) + ".v1.state");
    ASSERT_FALSE(saved.empty());
    for (Format format : {Format::Vst3, Format::Clap}) {
        SCOPED_TRACE(format == Format::Vst3 ? "VST 3" : "CLAP");
        auto expected = deliverable(format, fixtureCase.bundle);
        auto loaded = deliverable(format, fixtureCase.bundle);
        ASSERT_TRUE(expected->ok() && loaded->ok());
        for (int i = 0; i < expected->params(); ++i) expected->set(i, fixtureValue(i));
        ASSERT_TRUE(loaded->load(saved));
        for (int i = 0; i < fixtureCase.restored; ++i)
            EXPECT_EQ(loaded->value(i), expected->value(i)) << "parameter " << i;
        // Damaged, it changes nothing.
        const Bytes before = loaded->save();
        for (const Bytes& damaged : testhost::damagedStates(saved)) {
            EXPECT_FALSE(loaded->load(damaged));
            EXPECT_EQ(loaded->save(), before);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Fixtures, TodaysStates,
                         ::testing::Values(Fixture{"halvane", 4}, Fixture{"qel_filter", 6},
                                           Fixture{"orva_panner_master", 20}, Fixture{"orva_binaural", 5},
                                           Fixture{"orva_convert", 2}),
                         [](const ::testing::TestParamInfo<Fixture>& info) { return std::string(info.param.bundle); });

// --- programs ---------------------------------------------------------------------------

// Program 2 selected, then its values changed: the state of a session.
Bytes sessionState(Vst3Plugin& plugin) {
    plugin.selectProgram(2);
    for (int i = 0; i < plugin.params(); ++i) plugin.set(i, savedValue(i));
    return plugin.save();
}

void expectSessionValues(const Plugin& plugin) {
    for (int i = 0; i < plugin.params(); ++i) EXPECT_EQ(plugin.value(i), asStored(savedValue(i))) << "parameter " << i;
}

TEST(StatePrograms, StateSelectsItsProgramWithItsValuesWhateverTheHostSelectsBeforeOrAfter) {
    Vst3Plugin saver(shapeVst3(2));
    ASSERT_TRUE(saver.ok());
    const Bytes saved = sessionState(saver);

    Vst3Plugin fresh(shapeVst3(2));
    ASSERT_TRUE(fresh.ok());
    const std::vector<double> program0 = values(fresh);
    fresh.selectProgram(1);  // a host selecting a program first
    ASSERT_TRUE(fresh.load(saved));
    EXPECT_EQ(fresh.program(), 2);
    expectSessionValues(fresh);

    fresh.selectProgram(2);  // a host selecting the saved program again after the state
    EXPECT_EQ(fresh.program(), 2);
    expectSessionValues(fresh);

    fresh.selectProgram(0);  // other programs keep theirs, and program 2 keeps the state's
    EXPECT_EQ(values(fresh), program0);
    fresh.selectProgram(2);
    expectSessionValues(fresh);
}

TEST(StatePrograms, ProgramTravelsBetweenFormatsAndShapes) {
    Vst3Plugin saver(shapeVst3(2));
    ASSERT_TRUE(saver.ok());
    const Bytes saved = sessionState(saver);

    // The CLAP build takes the same state and saves it back unchanged, program included.
    ClapPlugin clap(shapeClap(2));
    ASSERT_TRUE(clap.ok());
    ASSERT_TRUE(clap.load(saved));
    EXPECT_EQ(clap.save(), saved);

    // A newer shape selects the program too; its new parameters take their defaults.
    Vst3Plugin newer(shapeVst3(3));
    ASSERT_TRUE(newer.ok());
    ASSERT_TRUE(newer.load(saved));
    EXPECT_EQ(newer.program(), 2);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(newer.value(i), asStored(savedValue(i)));
    for (int i = 5; i < 7; ++i) EXPECT_EQ(newer.value(i), newer.defaultValue(i));
}

// What pluginval's state test asks of every deliverable: program and every parameter,
// the rig decoder's test switches included, come back from a state.
class EveryDeliverable : public ::testing::TestWithParam<std::string> {};

TEST_P(EveryDeliverable, StateRestoresProgramAndEveryParameter) {
    Vst3Plugin saver(vst3host::binaryPath(GetParam()));
    ASSERT_TRUE(saver.ok());
    const bool programs = saver.hasPrograms();
    if (programs) saver.selectProgram(1);
    for (int i = 0; i < saver.params(); ++i) saver.set(i, 0.2 + 0.6 * ((i * 5) % 7) / 7.0);
    const Bytes saved = saver.save();

    Vst3Plugin loaded(vst3host::binaryPath(GetParam()));
    ASSERT_TRUE(loaded.ok());
    ASSERT_TRUE(loaded.load(saved));
    if (programs) {
        EXPECT_EQ(loaded.program(), 1);
    }
    for (int i = 0; i < saver.params(); ++i) EXPECT_EQ(loaded.value(i), saver.value(i)) << "parameter " << i;
}

INSTANTIATE_TEST_SUITE_P(Vst3, EveryDeliverable,
                         ::testing::Values("halvane", "qel_filter", "orva_panner_master", "orva_binaural",
                                           "orva_convert"),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

// --- sealed but inconsistent ---------------------------------------------------------

void putWord(Bytes& out, std::uint32_t word) {
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<unsigned char>(word >> shift));
}

// An envelope around `payload` with a correct checksum, so only the payload's own fields
// can give it away.
Bytes sealed(std::uint32_t version, std::uint32_t kind, const Bytes& payload) {
    std::uint32_t hash = 2166136261u;
    for (unsigned char byte : payload) hash = (hash ^ byte) * 16777619u;
    Bytes out = {'O', 'R', 'V', 'S'};
    putWord(out, version);
    putWord(out, kind);
    putWord(out, std::uint32_t(payload.size()));
    putWord(out, hash);
    out.insert(out.end(), payload.begin(), payload.end());
    return out;
}

Bytes valuesPayload(std::uint32_t program, std::uint32_t count, std::vector<float> values, std::uint32_t chunkSize,
                    Bytes chunk = {}) {
    Bytes payload;
    putWord(payload, program);
    putWord(payload, count);
    for (float v : values) {
        std::uint32_t bits;
        std::memcpy(&bits, &v, sizeof bits);
        putWord(payload, bits);
    }
    putWord(payload, chunkSize);
    payload.insert(payload.end(), chunk.begin(), chunk.end());
    return payload;
}

TEST(StateRefusals, SealedStatesWithInconsistentFieldsChangeNothing) {
    const std::vector<float> three = {0.1f, 0.2f, 0.3f};
    Bytes noChunkSize;  // a program, a count of 3 and three values, then nothing
    for (std::uint32_t word : {0u, 3u, 0u, 0u, 0u}) putWord(noChunkSize, word);
    struct Case {
        const char* what;
        Bytes bytes;
    } cases[] = {
        {"more values counted than present", sealed(2, 1, valuesPayload(0, 4, three, 0))},
        {"a count that overflows the size", sealed(2, 1, valuesPayload(0, 0x40000000u, three, 0))},
        {"chunk size past the end", sealed(2, 2, valuesPayload(0, 3, three, 9, Bytes(4, 1)))},
        {"a chunk in a values state", sealed(2, 1, valuesPayload(0, 3, three, 2, Bytes(2, 1)))},
        {"no chunk in a chunk state", sealed(2, 2, valuesPayload(0, 3, three, 0))},
        {"no chunk size", sealed(2, 1, noChunkSize)},
        {"payload shorter than its header", sealed(2, 1, Bytes(7, 0))},
        {"a value NaN", sealed(2, 1, valuesPayload(0, 3, {0.1f, std::nanf(""), 0.3f}, 0))},
        {"version 0", sealed(0, 1, valuesPayload(0, 3, three, 0))},
        {"an unknown kind", sealed(2, 3, valuesPayload(0, 3, three, 0))},
        {"version 1 values not whole words", sealed(1, 1, Bytes(6, 0))},
        {"version 1 chunk into a values plug-in", sealed(1, 2, Bytes(48, 0))},
    };
    for (Format format : {Format::Vst3, Format::Clap}) {
        auto plugin = shape(format, 2);
        ASSERT_TRUE(plugin->ok());
        for (int i = 0; i < plugin->params(); ++i) plugin->set(i, savedValue(i));
        const Bytes before = plugin->save();
        for (const Case& c : cases) {
            EXPECT_FALSE(plugin->load(c.bytes)) << c.what;
            EXPECT_EQ(plugin->save(), before) << c.what;
        }
        // The same fields made consistent load, so the table is refused for its faults; a value
        // beyond its parameter's range is bounded to it; a later version's field after the
        // adapter's flags is passed over.
        EXPECT_TRUE(plugin->load(sealed(2, 1, valuesPayload(3, 3, three, 0))));
        EXPECT_TRUE(plugin->load(sealed(2, 1, valuesPayload(0, 3, {0.1f, 1.5f, -0.5f}, 0))));
        EXPECT_EQ(plugin->value(1), 1.0);
        EXPECT_EQ(plugin->value(2), 0.0);
        Bytes later = valuesPayload(0, 3, three, 0);
        later.insert(later.end(), {0, 0, 0, 0, 9, 9, 9, 9});
        EXPECT_TRUE(plugin->load(sealed(7, 1, later)));
        EXPECT_EQ(plugin->value(2), asStored(0.3));
    }
}

}  // namespace
