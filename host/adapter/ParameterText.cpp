#include "ParameterText.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

// Values sampled across 0..1 when looking for a text: fine enough for every stepped
// parameter of the suite, and a numeric match is refined by bisection afterwards.
constexpr int kSamples = 1000;

float sample(int k) { return static_cast<float>(k) / kSamples; }

bool sameText(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// The number a text starts with (a unit after it is allowed).
bool leadingNumber(const std::string& text, double& number) {
    const char* begin = text.c_str();
    char* end = nullptr;
    number = std::strtod(begin, &end);
    return end != begin && std::isfinite(number);
}

std::string trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace

const EffectInstance* ParameterText::mirroredTwin() {
    if (!twin_) twin_ = EffectInstance::create();
    if (!twin_) return nullptr;
    for (std::int32_t i = 0; i < live_.record().numParams; ++i) twin_->setParameter(i, live_.parameter(i));
    return twin_.get();
}

std::string ParameterText::textAt(std::int32_t index, float value) const {
    twin_->setParameter(index, value);
    return twin_->valueText(index);
}

bool ParameterText::valueToText(std::int32_t index, double value, std::string& text) {
    if (index < 0 || index >= live_.record().numParams || !std::isfinite(value) || !mirroredTwin()) return false;
    text = textAt(index, static_cast<float>(value < 0.0 ? 0.0 : (value > 1.0 ? 1.0 : value)));
    return true;
}

bool ParameterText::textToValue(std::int32_t index, const std::string& typed, double& value) {
    if (index < 0 || index >= live_.record().numParams || !mirroredTwin()) return false;
    const std::string text = trimmed(typed);
    if (text.empty()) return false;
    std::vector<char> writable(text.begin(), text.end());
    writable.push_back('\0');
    if (twin_->dispatch(effString2Parameter, index, 0, writable.data())) {
        value = twin_->parameter(index);
        return true;
    }
    if (matchName(index, text, value)) return true;
    double wanted = 0.0;
    return leadingNumber(text, wanted) && matchNumber(index, wanted, value);
}

// The middle of the first run of sampled values whose text (with or without its unit) is
// the one typed, so that a value read back lands well inside its step.
bool ParameterText::matchName(std::int32_t index, const std::string& text, double& value) const {
    int first = -1;
    int last = -1;
    for (int k = 0; k <= kSamples; ++k) {
        const bool match =
            sameText(textAt(index, sample(k)), text) || sameText(twin_->text(effGetParamDisplay, index), text);
        if (match && first < 0) first = k;
        if (match) last = k;
        if (!match && first >= 0) break;
    }
    if (first < 0) return false;
    value = (sample(first) + sample(last)) / 2.0;
    return true;
}

// Finds two neighbouring samples whose displayed numbers enclose the wanted one and bisects
// between them; refuses a number outside everything the parameter can show.
bool ParameterText::matchNumber(std::int32_t index, double wanted, double& value) const {
    double previousNumber = 0.0;
    bool havePrevious = false;
    for (int k = 0; k <= kSamples; ++k) {
        double number = 0.0;
        if (!leadingNumber(textAt(index, sample(k)), number)) {
            havePrevious = false;
            continue;
        }
        if (number == wanted) {
            value = sample(k);
            return true;
        }
        if (havePrevious && (previousNumber - wanted) * (number - wanted) < 0.0) {
            double low = sample(k - 1);
            double high = sample(k);
            const bool rising = number > previousNumber;
            for (int step = 0; step < 30; ++step) {
                const double middle = (low + high) / 2.0;
                double shown = 0.0;
                if (!leadingNumber(textAt(index, static_cast<float>(middle)), shown)) break;
                if ((shown < wanted) == rising)
                    low = middle;
                else
                    high = middle;
            }
            value = (low + high) / 2.0;
            return true;
        }
        previousNumber = number;
        havePrevious = true;
    }
    return false;
}
