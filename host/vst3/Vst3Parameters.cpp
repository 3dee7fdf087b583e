// IEditController: the plug-in's parameters as its table describes them (steps, choices,
// texts), the program-change parameter, the component handler and the editor view. A plain
// value is the plug-in's own host value; normalised is plain over the last step's value,
// the same for every parameter whose values run from 0 to 1 (all but the rig choice, 0 to
// 10). The program parameter's plain value is the program number.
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
    const HostParameter& param = live_.params[static_cast<std::size_t>(paramIndex)];
    info.stepCount = param.steps;
    info.defaultNormalizedValue = param.normalizedOf(live_.defaults[static_cast<std::size_t>(paramIndex)]);
    info.unitId = kRootUnitId;
    if (live_.effect->dispatch(effCanBeAutomated, paramIndex)) info.flags |= ParameterInfo::kCanAutomate;
    if (param.kind == parammeta::Kind::Choices) info.flags |= ParameterInfo::kIsList;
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
        } else if (!isPluginParameter(id) || std::isnan(valueNormalized) ||
                   !textOfHostValue(*live_.effect, static_cast<std::int32_t>(id),
                                    normalizedParamToPlain(id, valueNormalized), text)) {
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
        if (!hostValueOfText(*live_.effect, static_cast<std::int32_t>(id), text, value)) return kResultFalse;
        valueNormalized = plainParamToNormalized(id, value);
        return kResultOk;
    } catch (const std::exception&) {
        return kOutOfMemory;
    }
}

ParamValue Vst3Plugin::normalizedParamToPlain(ParamID id, ParamValue value) {
    if (isPluginParameter(id)) {
        float plain = 0.0f;
        const HostParameter& param = live_.params[id];
        return param.last == 1.0 || !param.hostValueOfNormalized(value, plain) ? value : plain;
    }
    if (id != kProgramParameterId || !hasProgramList()) return value;
    const double clamped = value > 0.0 ? (value < 1.0 ? value : 1.0) : 0.0;  // NaN: 0
    return std::lround(clamped * (live_.effect->record().numPrograms - 1));
}

ParamValue Vst3Plugin::plainParamToNormalized(ParamID id, ParamValue plain) {
    if (isPluginParameter(id)) return live_.params[id].normalizedOf(plain);
    if (id != kProgramParameterId || !hasProgramList()) return plain;
    const double last = live_.effect->record().numPrograms - 1;
    return plain <= 0.0 ? 0.0 : (plain >= last ? 1.0 : plain / last);
}

ParamValue Vst3Plugin::getParamNormalized(ParamID id) {
    if (isPluginParameter(id)) return live_.params[id].normalizedOf(live_.effect->parameter(static_cast<std::int32_t>(id)));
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
