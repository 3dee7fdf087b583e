// The plug-in base between AudioEffectX and every plug-in of the suite: it owns the live
// parameter values and the programs, selects a program by replaying its values, and
// answers the host's parameter and program questions from the plug-in's parameter table
// (ParameterTable.h). A plug-in gives its table, the display text of each of its display
// kinds, and its signal processing, which reads the stored values through liveValue.
//
// Threads, the one rule for every plug-in's parameters: setParameter and getParameter may
// come from any thread, and a plug-in may call setParameter from its own audio thread (the
// rig decoder's test switching itself off). So every live value and every program value is
// a relaxed atomic, one store per value and no lock; the audio thread reads the live values
// once per block or per frame and tolerates a change between two reads. Program selection,
// program names and the texts belong to the host's UI thread; the current program index is
// written only when a selection changes it.
#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cmath>
#include <cstring>
#include <limits>
#include <string_view>
#include <type_traits>

#include "AudioEffectX.h"
#include "ParameterMetadata.h"
#include "ParameterTable.h"
#include "PluginEditor.h"
#include "ProgramName.h"
#include "RelaxedFloat.h"
#include "TypedValue.h"

// One program: a 4-byte cell per program slot (a float32, or the int32 of a whole step),
// then a fixed-size NUL-terminated name.
template <std::int32_t Slots, std::size_t NameSize>
struct ProgramRecord {
    static constexpr std::int32_t kSlots = Slots;
    static constexpr std::size_t kNameSize = NameSize;
    std::atomic<std::uint32_t> cells[Slots];
    char name[NameSize];
};

// How a plug-in's programs are named.
struct ProgramNaming {
    const char* initial;                // every new program's name
    const char* numbered = "Init";      // a stored name the host reads with " <number>" appended
    std::size_t limit = std::numeric_limits<std::size_t>::max();  // bytes a name fills, NUL included
};

template <typename Display, std::int32_t MaxParams, std::int32_t NumPrograms,
          typename Program = ProgramRecord<MaxParams, kHostProgramNameSize>>
class ParameterizedEffect : public AudioEffectX {
public:
    using Row = ParameterRow<Display>;
    static constexpr std::int32_t kNumPrograms = NumPrograms;

    // The host sees `count` parameters, rows[0] to rows[count − 1] (at most MaxParams).
    // Every program starts with the rows' defaults and the initial name, then program 0 is
    // selected (here, so only this base's setParameter sees that replay).
    ParameterizedEffect(audioMasterCallback audioMaster, const Row* rows, std::int32_t count,
                        const ProgramNaming& naming)
        : AudioEffectX(audioMaster, NumPrograms, count),
          rows_(rows),
          numberedName_(naming.numbered),
          nameLimit_(naming.limit < Program::kNameSize ? naming.limit : Program::kNameSize) {
        for (std::int32_t i = 0; i < count; ++i) {
            replayOrder_[rows[i].positionAt(i)] = i;
            relaxedStore(live_[i], rows[i].defaultValue);
        }
        for (Program& program : programs_) {
            for (std::int32_t i = 0; i < count; ++i) writeCell(program, i, rows[i].defaultValue);
            storeProgramName(program.name, nameLimit_, naming.initial);
        }
        setProgram(0);
    }

    template <std::size_t N>
    ParameterizedEffect(audioMasterCallback audioMaster, const Row (&table)[N], const ProgramNaming& naming)
        : ParameterizedEffect(audioMaster, table, static_cast<std::int32_t>(N), naming) {
        static_assert(N <= static_cast<std::size_t>(MaxParams), "the table fits the live values");
    }

    // [thread-safe] Stores the value of a stored parameter (live and in the current program),
    // then marks an attached editor for refresh whatever the index.
    void setParameter(std::int32_t index, float value) override {
        storeValue(index, value);
        if (editor) editor->markForRefresh();
    }

    // [thread-safe] The host value of a stored parameter; 0.0 for any other index.
    float getParameter(std::int32_t index) override {
        return isStored(index) ? hostValueOf(rows_[index].range, liveValue(index)) : 0.0f;
    }

    // Texts of the table; an index outside it leaves the text as the host passed it.
    void getParameterName(std::int32_t index, char* text) override {
        if (isParameter(index)) std::strcpy(text, rows_[index].name);
    }

    void getParameterLabel(std::int32_t index, char* text) override {
        if (isParameter(index)) std::strcpy(text, rows_[index].label);
    }

    void getParameterDisplay(std::int32_t index, char* text) override {
        if (isParameter(index)) writeDisplay(rows_[index].display, isStored(index) ? liveValue(index) : 0.0f, text);
    }

    // Sends the program's values through setParameter in the table's replay order, as host
    // values; a parameter programs do not store is sent replayedDerivedValue.
    void setProgram(std::int32_t program) override {
        if (program < 0 || program >= NumPrograms) return;
        if (curProgram != program) curProgram = program;
        // Read first: each setParameter writes its value back into this program.
        float stored[MaxParams];
        for (std::int32_t i = 0; i < numParams; ++i)
            stored[i] = isStored(i) ? hostValueOf(rows_[i].range, readCell(programs_[program], i)) : 0.0f;
        for (std::int32_t p = 0; p < numParams; ++p) {
            const std::int32_t i = replayOrder_[p];
            setParameter(i, isStored(i) ? stored[i] : replayedDerivedValue(i));
        }
    }

    void setProgramName(char* name) override { renameCurrentProgram(name); }

    // The suite adapters' questions about a parameter (ParameterMetadata.h), answered from
    // the table on the host's UI thread; every other vendor call goes to the base.
    std::int32_t vendorSpecific(std::int32_t index, std::intptr_t value, void* ptr, float opt) override {
        if (index != parammeta::kCallIndex) return AudioEffectX::vendorSpecific(index, value, ptr, opt);
        if (!ptr) return 0;
        switch (value) {
            case parammeta::kDescribe: return describe(*static_cast<parammeta::Description*>(ptr)) ? 1 : 0;
            case parammeta::kValueToText: return textOfValue(*static_cast<parammeta::ValueText*>(ptr)) ? 1 : 0;
            case parammeta::kTextToValue: return valueOfText(*static_cast<parammeta::TextValue*>(ptr)) ? 1 : 0;
            default: return 0;
        }
    }

    void getProgramName(char* name) override {
        reportProgramName(programs_[curProgram].name, curProgram, name, numberedName_);
    }

protected:
    bool isParameter(std::int32_t index) const { return index >= 0 && index < numParams; }
    bool isStored(std::int32_t index) const { return isParameter(index) && rows_[index].slotAt(index) != kNotStored; }

    // [thread-safe] The stored value of a stored parameter, in its range's units.
    float liveValue(std::int32_t index) const { return relaxedLoad(live_[index]); }
    // Names the current program (a plug-in naming its factory programs), as setProgramName does.
    void renameCurrentProgram(const char* name) { storeProgramName(programs_[curProgram].name, nameLimit_, name); }

    // [thread-safe] What setParameter stores, without telling anyone: the stored value of a
    // stored parameter, live and in the current program. Other indices store nothing.
    void storeValue(std::int32_t index, float value) {
        if (!isStored(index)) return;
        const float stored = storedValueOf(rows_[index].range, value);
        relaxedStore(live_[index], stored);
        writeCell(programs_[curProgram], index, stored);
    }

    // The live values laid out as program values: each stored value at its slot in a record
    // of floats, which keeps what it holds at slots no row of this plug-in uses.
    template <typename Values>
    void copyLiveValues(Values& values) const {
        static_assert(std::is_trivially_copyable<Values>::value && sizeof(Values) % sizeof(float) == 0,
                      "program values are floats only");
        for (std::int32_t i = 0; i < numParams; ++i) {
            if (!isStored(i)) continue;
            const float v = liveValue(i);
            std::memcpy(reinterpret_cast<unsigned char*>(&values) + rows_[i].slotAt(i) * sizeof(float), &v,
                        sizeof v);
        }
    }

    // The display text of kind `kind` for stored value `value` (0.0 for a parameter that is
    // not stored); at most 8 characters unless the plug-in's texts say otherwise.
    virtual void writeDisplay(Display kind, float value, char* text) = 0;

    // What selecting a program sends for a parameter programs do not store.
    virtual float replayedDerivedValue(std::int32_t) { return 0.0f; }

private:
    bool describe(parammeta::Description& d) const {
        if (!isParameter(d.index)) return false;
        const Row& row = rows_[d.index];
        const HostSteps& steps = row.steps;
        d.steps = steps.count;
        d.last = steps.last;
        d.kind = steps.count == 0                       ? parammeta::Kind::Continuous
                 : steps.names == StepNames::Switch ? parammeta::Kind::Switch
                 : steps.names == StepNames::Named  ? parammeta::Kind::Choices
                                                    : parammeta::Kind::Steps;
        d.defaultValue = hostValueOf(row.range, row.defaultValue);
        return true;
    }

    // The display text of host value `value` without its label, trimmed.
    std::string_view displayOf(std::int32_t index, double value, typedtext::ShownText& text) {
        std::memset(text, 0, sizeof text);
        const float stored = isStored(index) ? storedValueOf(rows_[index].range, static_cast<float>(value)) : 0.0f;
        writeDisplay(rows_[index].display, stored, text);
        text[typedtext::kShownSize - 1] = '\0';
        return typedtext::trimmed(text);
    }

    // Host values outside the declared range are shown at its ends; NaN has no text.
    bool textOfValue(parammeta::ValueText& request) {
        if (!isParameter(request.index) || std::isnan(request.value)) return false;
        const double last = rows_[request.index].steps.last;
        const double value = request.value < 0.0 ? 0.0 : (request.value > last ? last : request.value);
        typedtext::ShownText display;
        typedtext::joinShownAndLabel(displayOf(request.index, value, display),
                                     typedtext::trimmed(rows_[request.index].label), parammeta::kLongestText,
                                     request.text);
        return true;
    }

    bool valueOfText(parammeta::TextValue& request) {
        if (!isParameter(request.index)) return false;
        const Row& row = rows_[request.index];
        auto show = [&](double value, typedtext::ShownText& text) { return displayOf(request.index, value, text); };
        return typedtext::valueOfTyped(show, row.label, row.steps, request.text, parammeta::kLongestText,
                                       request.value);
    }

    // A whole step is kept as its int32, any other value as its float32.
    void writeCell(Program& program, std::int32_t index, float stored) {
        const Row& row = rows_[index];
        const std::int32_t slot = row.slotAt(index);
        if (slot == kNotStored) return;
        std::uint32_t bits;
        if (row.range.wholeSteps) {
            const std::int32_t step = static_cast<std::int32_t>(stored);
            std::memcpy(&bits, &step, sizeof bits);
        } else {
            std::memcpy(&bits, &stored, sizeof bits);
        }
        program.cells[slot].store(bits, std::memory_order_relaxed);
    }

    float readCell(const Program& program, std::int32_t index) const {
        const Row& row = rows_[index];
        const std::uint32_t bits = program.cells[row.slotAt(index)].load(std::memory_order_relaxed);
        if (row.range.wholeSteps) {
            std::int32_t step;
            std::memcpy(&step, &bits, sizeof step);
            return static_cast<float>(step);
        }
        float value;
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }

    const Row* const rows_;
    const char* const numberedName_;
    const std::size_t nameLimit_;
    std::array<std::int32_t, MaxParams> replayOrder_{};
    // Written by the host's threads (and a plug-in's own audio thread), read by the audio
    // thread; indexed like the host's parameters.
    std::atomic<float> live_[MaxParams];
    Program programs_[NumPrograms]{};
};
