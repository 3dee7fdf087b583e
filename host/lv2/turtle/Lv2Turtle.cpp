// orva_lv2_turtle: writes an LV2 bundle's description from the built VST 2 library, as the
// other formats' adapters describe it to their hosts: the library is loaded as a host
// loads it, and every parameter's kind, steps, range, default and step names come from the
// suite's vendor query (ParameterMetadata.h); the programs become presets. Ports are
// numbered as Lv2Ports.h says.
//
//   orva_lv2_turtle LIBRARY URI BUNDLE_DIR BINARY [bformat-in] [bformat-out] [ambix-in]
//                   [ambix-out] [convertible] [ui]
//
// writes BUNDLE_DIR/manifest.ttl, BUNDLE_DIR/plugin.ttl and BUNDLE_DIR/presets.ttl.
#include <dlfcn.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "AEffect.h"
#include "Lv2Ports.h"
#include "ParameterMetadata.h"

namespace {

std::intptr_t hostCallback(AEffect*, std::int32_t opcode, std::int32_t, std::intptr_t, void*, float) {
    return opcode == audioMasterVersion ? 2400 : 0;
}

struct Plugin {
    AEffect* effect = nullptr;
    std::intptr_t dispatch(std::int32_t opcode, std::int32_t index = 0, std::intptr_t value = 0, void* ptr = nullptr,
                           float opt = 0.0f) const {
        return effect->dispatcher(effect, opcode, index, value, ptr, opt);
    }
    std::string text(std::int32_t opcode, std::int32_t index = 0) const {
        char buffer[256] = {};
        dispatch(opcode, index, 0, buffer);
        buffer[sizeof buffer - 1] = '\0';
        std::string s = buffer;
        const auto first = s.find_first_not_of(' ');
        if (first == std::string::npos) return {};
        return s.substr(first, s.find_last_not_of(' ') - first + 1);
    }
};

struct Parameter {
    std::string name, label, symbol;
    parammeta::Kind kind = parammeta::Kind::Continuous;
    std::int32_t steps = 0;
    double last = 1.0;
    double defaultValue = 0.0;
    std::vector<std::string> stepNames;

    // The control port value of host value `v`: the step number, or the value itself.
    double portValueOf(double v) const {
        if (steps <= 0) return v < 0.0 ? 0.0 : (v > 1.0 ? 1.0 : v);
        const double step = std::nearbyint(v / last * steps);
        return step < 0.0 ? 0.0 : (step > steps ? steps : step);
    }
};

std::string number(double v) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.9g", v);
    std::string s = buffer;
    if (s.find_first_of(".e") == std::string::npos) s += ".0";
    return s;
}

std::string quoted(const std::string& text) {
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        if (static_cast<unsigned char>(c) >= 0x20) out += c;
    }
    return out + "\"";
}

// A port symbol from a parameter name: lower-case letters, digits and underscores, not
// starting with a digit, unique among the plug-in's symbols.
std::string symbolOf(const std::string& name, std::set<std::string>& taken) {
    std::string s;
    for (const char c : name) {
        const auto u = static_cast<unsigned char>(c);
        if (std::isalnum(u))
            s += static_cast<char>(std::tolower(u));
        else if (!s.empty() && s.back() != '_')
            s += '_';
    }
    while (!s.empty() && s.back() == '_') s.pop_back();
    if (s.empty() || std::isdigit(static_cast<unsigned char>(s[0]))) s = "p_" + s;
    std::string unique = s;
    for (int n = 2; taken.count(unique); ++n) unique = s + "_" + std::to_string(n);
    taken.insert(unique);
    return unique;
}

Parameter describe(const Plugin& plugin, std::int32_t index, std::set<std::string>& symbols) {
    Parameter p;
    p.name = plugin.text(effGetParamName, index);
    if (p.name.empty()) p.name = "Parameter " + std::to_string(index + 1);
    p.label = plugin.text(effGetParamLabel, index);
    p.symbol = symbolOf(p.name, symbols);
    parammeta::Description d{};
    d.index = index;
    if (plugin.dispatch(effVendorSpecific, parammeta::kCallIndex, parammeta::kDescribe, &d) == 1 && d.steps >= 0 &&
        d.last > 0.0 && std::isfinite(d.last) && std::isfinite(d.defaultValue)) {
        p.kind = d.kind;
        p.steps = d.steps;
        p.last = d.last;
        p.defaultValue = d.defaultValue;
    } else {
        p.defaultValue = plugin.effect->getParameter(plugin.effect, index);
    }
    for (std::int32_t n = 0; p.kind == parammeta::Kind::Choices && n <= p.steps; ++n) {
        parammeta::ValueText request{};
        request.index = index;
        request.value = n * p.last / p.steps;
        std::string name = "Step " + std::to_string(n);
        if (plugin.dispatch(effVendorSpecific, parammeta::kCallIndex, parammeta::kValueToText, &request) == 1) {
            request.text[parammeta::kLongestText] = '\0';
            name = request.text;
            const auto first = name.find_first_not_of(' ');
            name = first == std::string::npos ? "Step " + std::to_string(n)
                                              : name.substr(first, name.find_last_not_of(' ') - first + 1);
        }
        p.stepNames.push_back(name);
    }
    return p;
}

struct Channel {
    std::string name, symbol, designation;
};

// The suite's B-format letters in channel order and each one's ACN.
const char* const kLetters[9] = {"W", "X", "Y", "Z", "R", "S", "T", "U", "V"};
const int kAcnOfLetter[9] = {0, 3, 1, 2, 6, 7, 5, 8, 4};

// The highest ACN with a designation of its own in the port-groups vocabulary (third order).
constexpr std::uint32_t kHighestDesignatedAcn = 15;

enum class SideKind { Plain, BFormat, AmbiX, Convertible };

std::vector<Channel> channelsOf(std::uint32_t count, bool isInput, SideKind kind) {
    const std::string prefix = isInput ? "in" : "out";
    std::vector<Channel> channels;
    for (std::uint32_t c = 0; c < count; ++c) {
        Channel ch;
        if (kind == SideKind::BFormat && (count == 4 || count == 9)) {
            ch.name = kLetters[c];
            ch.symbol = prefix + "_" + static_cast<char>(std::tolower(kLetters[c][0]));
            ch.designation = "pg:ACN" + std::to_string(kAcnOfLetter[c]);
        } else if (kind == SideKind::AmbiX) {
            // AmbiX channels are in ACN order, so channel c is ACN c.
            ch.name = "ACN " + std::to_string(c);
            ch.symbol = prefix + "_acn" + std::to_string(c);
            if (c <= kHighestDesignatedAcn) ch.designation = "pg:ACN" + std::to_string(c);
        } else if (kind == SideKind::Convertible && count <= 9) {
            ch.name = std::string(kLetters[c]) + " | ACN " + std::to_string(c);
            ch.symbol = prefix + "_" + std::to_string(c + 1);
        } else if (count == 1) {
            ch.name = isInput ? "Input" : "Output";
            ch.symbol = prefix;
        } else if (count == 2) {
            ch.name = c == 0 ? "Left" : "Right";
            ch.symbol = prefix + (c == 0 ? "_l" : "_r");
            ch.designation = c == 0 ? "pg:left" : "pg:right";
        } else {
            ch.name = std::string(isInput ? "Input " : "Output ") + std::to_string(c + 1);
            ch.symbol = prefix + "_" + std::to_string(c + 1);
        }
        channels.push_back(ch);
    }
    return channels;
}

// The port group of one side, or "" when its channels form none.
std::string groupOf(std::uint32_t count, bool isInput, SideKind kind, std::string& label) {
    const std::string role = isInput ? "pg:InputGroup" : "pg:OutputGroup";
    if (kind == SideKind::BFormat && count == 4) {
        label = "B-format, first order";
        return role + " , pg:AmbisonicBH1P1Group";
    }
    if (kind == SideKind::BFormat && count == 9) {
        label = "B-format, second order";
        return role + " , pg:AmbisonicBH2P2Group";
    }
    if (kind == SideKind::AmbiX) {
        label = "AmbiX (ACN, SN3D), order up to " + std::to_string(static_cast<int>(std::sqrt(count)) - 1);
        return role + " , pg:AmbisonicGroup";
    }
    if (kind == SideKind::Convertible) {
        label = "B-format or AmbiX, as Direction sets";
        return role + " , pg:AmbisonicGroup";
    }
    if (count == 2) {
        label = "Stereo";
        return role + " , pg:StereoGroup";
    }
    return "";
}

void writeAudioPorts(std::ostream& out, const std::string& uri, std::uint32_t first, std::uint32_t count, bool isInput,
                     SideKind kind, std::string& groups) {
    std::string label;
    const std::string groupTypes = groupOf(count, isInput, kind, label);
    const std::string groupSymbol = isInput ? "in" : "out";
    const std::string groupUri = "<" + uri + "#" + groupSymbol + ">";
    if (!groupTypes.empty())
        groups += groupUri + "\n    a " + groupTypes + " ;\n    lv2:symbol \"" + groupSymbol + "\" ;\n    rdfs:label " +
                  quoted(label) + " .\n\n";
    const std::vector<Channel> channels = channelsOf(count, isInput, kind);
    for (std::uint32_t c = 0; c < count; ++c) {
        out << "    [\n        a lv2:AudioPort , " << (isInput ? "lv2:InputPort" : "lv2:OutputPort") << " ;\n"
            << "        lv2:index " << first + c << " ;\n"
            << "        lv2:symbol " << quoted(channels[c].symbol) << " ;\n"
            << "        lv2:name " << quoted(channels[c].name);
        if (!groupTypes.empty()) out << " ;\n        pg:group " << groupUri;
        if (!channels[c].designation.empty()) out << " ;\n        lv2:designation " << channels[c].designation;
        out << "\n    ] ,\n";
    }
}

void writeControlPort(std::ostream& out, std::uint32_t index, const Parameter& p, bool automatable) {
    out << "    [\n        a lv2:InputPort , lv2:ControlPort ;\n"
        << "        lv2:index " << index << " ;\n"
        << "        lv2:symbol " << quoted(p.symbol) << " ;\n"
        << "        lv2:name " << quoted(p.name) << " ;\n"
        << "        lv2:default " << number(p.portValueOf(p.defaultValue)) << " ;\n"
        << "        lv2:minimum 0.0 ;\n"
        << "        lv2:maximum " << number(p.steps > 0 ? p.steps : 1.0);
    if (!p.label.empty()) out << " ;\n        rdfs:comment " << quoted("Shown in " + p.label);
    if (p.steps > 0) out << " ;\n        lv2:portProperty lv2:integer";
    if (p.kind == parammeta::Kind::Switch) out << " ;\n        lv2:portProperty lv2:toggled";
    if (p.kind == parammeta::Kind::Choices) {
        out << " ;\n        lv2:portProperty lv2:enumeration";
        for (std::size_t n = 0; n < p.stepNames.size(); ++n)
            out << " ;\n        lv2:scalePoint [ rdfs:label " << quoted(p.stepNames[n]) << " ; rdf:value "
                << number(static_cast<double>(n)) << " ]";
    }
    if (!automatable) out << " ;\n        lv2:portProperty pprops:notAutomatic";
    out << "\n    ]";
}

const char kPrefixes[] =
    "@prefix atom: <http://lv2plug.in/ns/ext/atom#> .\n"
    "@prefix bufsz: <http://lv2plug.in/ns/ext/buf-size#> .\n"
    "@prefix doap: <http://usefulinc.com/ns/doap#> .\n"
    "@prefix foaf: <http://xmlns.com/foaf/0.1/> .\n"
    "@prefix lv2: <http://lv2plug.in/ns/lv2core#> .\n"
    "@prefix opts: <http://lv2plug.in/ns/ext/options#> .\n"
    "@prefix pg: <http://lv2plug.in/ns/ext/port-groups#> .\n"
    "@prefix pprops: <http://lv2plug.in/ns/ext/port-props#> .\n"
    "@prefix pset: <http://lv2plug.in/ns/ext/presets#> .\n"
    "@prefix rdf: <http://www.w3.org/1999/02/22-rdf-syntax-ns#> .\n"
    "@prefix rdfs: <http://www.w3.org/2000/01/rdf-schema#> .\n"
    "@prefix state: <http://lv2plug.in/ns/ext/state#> .\n"
    "@prefix ui: <http://lv2plug.in/ns/extensions/ui#> .\n"
    "@prefix urid: <http://lv2plug.in/ns/ext/urid#> .\n\n";

bool writeFile(const std::string& path, const std::string& text) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << text;
    file.close();
    if (!file) std::fprintf(stderr, "orva_lv2_turtle: cannot write %s\n", path.c_str());
    return static_cast<bool>(file);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 5) {
        std::fprintf(stderr,
                     "usage: orva_lv2_turtle LIBRARY URI BUNDLE_DIR BINARY [bformat-in] [bformat-out] "
                     "[ambix-in] [ambix-out] [convertible] [ui] [name=DISPLAY NAME] [vendor=VENDOR]\n");
        return 2;
    }
    const std::string library = argv[1], uri = argv[2], bundle = argv[3], binary = argv[4];
    // name= and vendor= are the build's declared display name and vendor, which hosts show
    // for every format; the rest are flags.
    std::set<std::string> flags;
    std::string declaredName, declaredVendor;
    for (int i = 5; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg.rfind("name=", 0) == 0)
            declaredName = arg.substr(5);
        else if (arg.rfind("vendor=", 0) == 0)
            declaredVendor = arg.substr(7);
        else
            flags.insert(arg);
    }
    void* handle = dlopen(library.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        std::fprintf(stderr, "orva_lv2_turtle: %s\n", dlerror());
        return 1;
    }
    using Entry = AEffect* (*)(audioMasterCallback);
    auto entry = reinterpret_cast<Entry>(dlsym(handle, "VSTPluginMain"));
    Plugin plugin;
    plugin.effect = entry ? entry(hostCallback) : nullptr;
    if (!plugin.effect || plugin.effect->magic != kEffectMagic) {
        std::fprintf(stderr, "orva_lv2_turtle: %s gives no plug-in\n", library.c_str());
        return 1;
    }
    plugin.dispatch(effOpen);
    const AEffect& record = *plugin.effect;
    const Lv2PortLayout layout{static_cast<std::uint32_t>(record.numInputs), static_cast<std::uint32_t>(record.numOutputs),
                               static_cast<std::uint32_t>(record.numParams)};
    std::string name = declaredName.empty() ? plugin.text(effGetEffectName) : declaredName;
    if (name.empty()) name = plugin.text(effGetProductString);
    if (name.empty()) name = binary.substr(0, binary.rfind('.'));
    const std::string vendor = declaredVendor.empty() ? plugin.text(effGetVendorString) : declaredVendor;
    const std::intptr_t category = plugin.dispatch(effGetPlugCategory);
    const bool spatial = category == kPlugCategSpacializer || category == kPlugSurroundFx ||
                         flags.count("bformat-in") || flags.count("bformat-out") || flags.count("ambix-in") ||
                         flags.count("ambix-out") || flags.count("convertible");
    const bool withUi = flags.count("ui") != 0;

    std::set<std::string> symbols;
    std::vector<Parameter> params;
    for (std::int32_t i = 0; i < record.numParams; ++i) params.push_back(describe(plugin, i, symbols));

    const SideKind inputKind = flags.count("convertible") ? SideKind::Convertible
                               : flags.count("bformat-in") ? SideKind::BFormat
                               : flags.count("ambix-in")   ? SideKind::AmbiX
                                                           : SideKind::Plain;
    const SideKind outputKind = flags.count("convertible") ? SideKind::Convertible
                                : flags.count("bformat-out") ? SideKind::BFormat
                                : flags.count("ambix-out")   ? SideKind::AmbiX
                                                             : SideKind::Plain;

    std::ostringstream ttl;
    std::string groups;
    ttl << kPrefixes << "<" << uri << ">\n    a lv2:Plugin" << (spatial ? " , lv2:SpatialPlugin" : "") << " ;\n"
        << "    doap:name " << quoted(name) << " ;\n";
    if (!vendor.empty()) ttl << "    doap:maintainer [ foaf:name " << quoted(vendor) << " ] ;\n";
    ttl << "    lv2:minorVersion 0 ;\n    lv2:microVersion " << plugin.dispatch(effGetVendorVersion) << " ;\n"
        << "    lv2:optionalFeature lv2:hardRTCapable , urid:map , opts:options ;\n"
        << "    opts:supportedOption bufsz:nominalBlockLength , bufsz:maxBlockLength ;\n"
        << "    lv2:extensionData state:interface ;\n";
    if (withUi) ttl << "    ui:ui <" << uri << "#ui> ;\n";
    ttl << "    lv2:port\n";
    writeAudioPorts(ttl, uri, 0, layout.inputs, true, inputKind, groups);
    writeAudioPorts(ttl, uri, layout.firstOutput(), layout.outputs, false, outputKind, groups);
    for (std::int32_t i = 0; i < record.numParams; ++i) {
        if (i > 0) ttl << " ,\n";
        writeControlPort(ttl, layout.controlPort(i), params[i], plugin.dispatch(effCanBeAutomated, i) != 0);
    }
    if (record.numParams == 0) {
        // No control ports: end the port list after the last audio port.
        std::string text = ttl.str();
        text.erase(text.rfind(" ,\n"), 2);
        ttl.str(text);
        ttl.seekp(0, std::ios::end);
    }
    ttl << " .\n\n" << groups;
    if (withUi)
        ttl << "<" << uri << "#ui>\n    a ui:X11UI ;\n"
            << "    lv2:requiredFeature ui:idleInterface , ui:parent ;\n"
            << "    lv2:optionalFeature ui:resize , ui:touch , urid:map , opts:options ;\n"
            << "    opts:supportedOption ui:scaleFactor ;\n"
            << "    lv2:extensionData ui:idleInterface .\n";

    // Programs as presets, read from the plug-in switched through them.
    std::ostringstream presets;
    std::ostringstream manifest;
    presets << kPrefixes;
    manifest << kPrefixes << "<" << uri << ">\n    a lv2:Plugin ;\n    lv2:binary <" << binary << "> ;\n"
             << "    rdfs:seeAlso <plugin.ttl> .\n\n";
    if (withUi)
        manifest << "<" << uri << "#ui>\n    a ui:X11UI ;\n    ui:binary <" << binary << "> ;\n"
                 << "    rdfs:seeAlso <plugin.ttl> .\n\n";
    for (std::int32_t p = 0; p < record.numPrograms; ++p) {
        plugin.dispatch(effSetProgram, 0, p);
        std::string programName = plugin.text(effGetProgramName);
        if (programName.empty()) programName = "Program " + std::to_string(p + 1);
        const std::string presetUri = "<" + uri + "#program-" + std::to_string(p + 1) + ">";
        manifest << presetUri << "\n    a pset:Preset ;\n    lv2:appliesTo <" << uri << "> ;\n"
                 << "    rdfs:seeAlso <presets.ttl> .\n\n";
        presets << presetUri << "\n    a pset:Preset ;\n    lv2:appliesTo <" << uri << "> ;\n"
                << "    rdfs:label " << quoted(programName);
        for (std::int32_t i = 0; i < record.numParams; ++i)
            presets << " ;\n    lv2:port [ lv2:symbol " << quoted(params[i].symbol) << " ; pset:value "
                    << number(params[i].portValueOf(plugin.effect->getParameter(plugin.effect, i))) << " ]";
        presets << " .\n\n";
    }
    plugin.dispatch(effClose);
    const bool written = writeFile(bundle + "/plugin.ttl", ttl.str()) &&
                         writeFile(bundle + "/presets.ttl", presets.str()) &&
                         writeFile(bundle + "/manifest.ttl", manifest.str());
    return written ? 0 : 1;
}
