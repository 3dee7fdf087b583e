// IEditController: the plug-in's parameters with its own value texts (ParameterText), the
// program-change parameter, the component handler and the editor view. Values are the
// normalised 0..1 values the plug-in itself uses, so plain and normalised values are the
// same except for the program parameter, whose plain value is the program number.
#include <cmath>
#include <exception>
#include <new>

#include "Vst3Bypass.h"
#include "Vst3EditorView.h"
#include "Vst3Objects.h"
#include "Vst3Plugin.h"
#include "Vst3Strings.h"

using namespace vst3;

namespace {

void fillProgramParameter(ParameterInfo& info, std::int32_t programs) {
    info.id = kProgramParameterId;
    copyUtf16("Program", info.title, 128);
    copyUtf16("Program", info.shortTitle, 128);
    info.stepCount = programs - 1;
    info.defaultNormalizedValue = 0.0;
    info.unitId = kRootUnitId;
    info.flags = ParameterInfo::kCanAutomate | ParameterInfo::kIsList | ParameterInfo::kIsProgramChange;
}

}  // namespace

bool Vst3Plugin::hasProgramList() const { return live_.effect && live_.effect->record().numPrograms > 1; }

int32 Vst3Plugin::getParameterCount() {
    if (!live_.effect) return 0;
    return live_.effect->record().numParams + (hasProgramList() ? 1 : 0) + 1;  // + bypass
}

tresult Vst3Plugin::getParameterInfo(int32 paramIndex, ParameterInfo& info) {
    if (!live_.effect || paramIndex < 0 || paramIndex >= getParameterCount()) return kInvalidArgument;
    info = ParameterInfo{};
    if (paramIndex == getParameterCount() - 1) {
        fillBypassParameter(info);
        return kResultOk;
    }
    if (paramIndex == live_.effect->record().numParams) {
        fillProgramParameter(info, live_.effect->record().numPrograms);
        return kResultOk;
    }
    try {
        info.id = static_cast<ParamID>(paramIndex);
        const std::string name = live_.effect->text(effGetParamName, paramIndex);
        copyUtf16(name, info.title, 128);
        copyUtf16(name, info.shortTitle, 128);
        copyUtf16(live_.effect->text(effGetParamLabel, paramIndex), info.units, 128);
    } catch (const std::exception&) {
        return kOutOfMemory;
    }
    info.stepCount = 0;
    info.defaultNormalizedValue = live_.defaults[static_cast<std::size_t>(paramIndex)];
    info.unitId = kRootUnitId;
    if (live_.effect->dispatch(effCanBeAutomated, paramIndex)) info.flags |= ParameterInfo::kCanAutomate;
    return kResultOk;
}

// The text is the plug-in's display text with its unit, as the plug-in shows it at that
// value (its unit can change with the value).
tresult Vst3Plugin::getParamStringByValue(ParamID id, ParamValue valueNormalized, String128 string) {
    if (!string || !live_.effect) return kInvalidArgument;
    try {
        std::string text;
        if (id == kProgramParameterId && hasProgramList()) {
            const auto program = static_cast<std::int32_t>(std::lround(normalizedParamToPlain(id, valueNormalized)));
            text = programName(program);
        } else if (id == kBypassParameterId) {
            text = bypassText(valueNormalized);
        } else if (!isPluginParameter(id) ||
                   !live_.texts->valueToText(static_cast<std::int32_t>(id), valueNormalized, text)) {
            return kInvalidArgument;
        }
        copyUtf16(text, string, 128);
        return kResultOk;
    } catch (const std::exception&) {
        return kOutOfMemory;
    }
}

tresult Vst3Plugin::getParamValueByString(ParamID id, TChar* string, ParamValue& valueNormalized) {
    if (!string || !live_.effect) return kInvalidArgument;
    try {
        const std::string text = fromUtf16(string, 128);
        if (id == kProgramParameterId && hasProgramList()) {
            for (std::int32_t p = 0; p < live_.effect->record().numPrograms; ++p) {
                if (programName(p) != text) continue;
                valueNormalized = plainParamToNormalized(id, p);
                return kResultOk;
            }
            return kResultFalse;
        }
        if (id == kBypassParameterId) return bypassValue(text.c_str(), valueNormalized) ? kResultOk : kResultFalse;
        if (!isPluginParameter(id)) return kInvalidArgument;
        double value = 0.0;
        if (!live_.texts->textToValue(static_cast<std::int32_t>(id), text, value)) return kResultFalse;
        valueNormalized = value;
        return kResultOk;
    } catch (const std::exception&) {
        return kOutOfMemory;
    }
}

ParamValue Vst3Plugin::normalizedParamToPlain(ParamID id, ParamValue value) {
    if (id != kProgramParameterId || !hasProgramList()) return value;
    const double clamped = value > 0.0 ? (value < 1.0 ? value : 1.0) : 0.0;  // NaN: 0
    return std::lround(clamped * (live_.effect->record().numPrograms - 1));
}

ParamValue Vst3Plugin::plainParamToNormalized(ParamID id, ParamValue plain) {
    if (id != kProgramParameterId || !hasProgramList()) return plain;
    const double last = live_.effect->record().numPrograms - 1;
    return plain <= 0.0 ? 0.0 : (plain >= last ? 1.0 : plain / last);
}

ParamValue Vst3Plugin::getParamNormalized(ParamID id) {
    if (isPluginParameter(id)) return live_.effect->parameter(static_cast<std::int32_t>(id));
    if (id == kProgramParameterId && hasProgramList())
        return plainParamToNormalized(id, static_cast<ParamValue>(live_.effect->dispatch(effGetProgram)));
    if (id == kBypassParameterId) return bypass_.requested() ? 1.0 : 0.0;
    return 0.0;
}

tresult Vst3Plugin::setParamNormalized(ParamID id, ParamValue value) {
    if (!isPluginParameter(id) && !(id == kProgramParameterId && hasProgramList()) && id != kBypassParameterId)
        return kInvalidArgument;
    if (!std::isfinite(value)) return kInvalidArgument;
    applyNormalized(id, value);
    // A program sets every parameter: the host reads them again.
    if (id == kProgramParameterId && handler_) handler_->restartComponent(IComponentHandler::kParamValuesChanged);
    return kResultOk;
}

tresult Vst3Plugin::setComponentHandler(IComponentHandler* handler) {
    holdReference(handler_, handler);
    return kResultOk;
}

IPlugView* Vst3Plugin::createView(FIDString name) {
    if (!live_.effect || !name || std::string(name) != kEditorViewType || view_ ||
        !(live_.effect->record().flags & effFlagsHasEditor))
        return nullptr;
    view_ = new (std::nothrow) Vst3EditorView(*this);
    return view_;
}
