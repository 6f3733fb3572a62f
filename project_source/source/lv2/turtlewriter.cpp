/*
 * Builds the bundle's Turtle documents as strings from the core: a manifest naming each channel
 * layout's plug-in, the UI and every preset; a description holding each plug-in's ports; and a
 * preset file. Each document starts with the same prefix block. Within a plug-in, port indices
 * come from one counter passed through the writers, so the call order in writePlugin is the port
 * order: audio, enabled, the layout's control ports, then the two atom ports. presetUri is shared
 * by the manifest and the preset file, so both name the same preset subjects.
 */
#include "turtlewriter.h"

#include "controlids.h"
#include "factorybank.h"
#include "lv2identity.h"
#include "pluginbase.h"
#include "pluginidentity.h"
#include "portlayout.h"

#include <cctype>
#include <cstdio>
#include <sstream>

namespace TurtleWriter
{

namespace
{
using Lv2Binding::ChannelVariant;
using Lv2Binding::PortLayout;

// Written at the top of all three documents; every prefix the writers below use is declared here.
const char* const kPrefixes = "@prefix atom:  <http://lv2plug.in/ns/ext/atom#> .\n"
                              "@prefix doap:  <http://usefulinc.com/ns/doap#> .\n"
                              "@prefix foaf:  <http://xmlns.com/foaf/0.1/> .\n"
                              "@prefix lv2:   <http://lv2plug.in/ns/lv2core#> .\n"
                              "@prefix patch: <http://lv2plug.in/ns/ext/patch#> .\n"
                              "@prefix pprops: <http://lv2plug.in/ns/ext/port-props#> .\n"
                              "@prefix pset:  <http://lv2plug.in/ns/ext/presets#> .\n"
                              "@prefix rdf:   <http://www.w3.org/1999/02/22-rdf-syntax-ns#> .\n"
                              "@prefix rdfs:  <http://www.w3.org/2000/01/rdf-schema#> .\n"
                              "@prefix state: <http://lv2plug.in/ns/ext/state#> .\n"
                              "@prefix ui:    <http://lv2plug.in/ns/extensions/ui#> .\n"
                              "@prefix units: <http://lv2plug.in/ns/extensions/units#> .\n"
                              "@prefix urid:  <http://lv2plug.in/ns/ext/urid#> .\n\n";

// A decimal literal: enough digits for the value to come back exactly, always with a point.
std::string decimal(double value)
{
    char text[64];
    // Nine significant digits: 0.18 prints as 0.18 and 1 as 1, which then becomes 1.0 so Turtle
    // reads a decimal rather than an integer; an exponent form such as 1e+20 is kept as it is.
    std::snprintf(text, sizeof text, "%.9g", value);
    std::string result = text;
    if (result.find_first_of(".e") == std::string::npos)
        result += ".0";
    return result;
}

std::string quoted(const std::string& text)
{
    std::string result = "\"";
    for (const char c : text)
    {
        // Only quotes and backslashes are escaped; every other character is copied unchanged.
        if (c == '"' || c == '\\')
            result += '\\';
        result += c;
    }
    return result + "\"";
}

const char* unitOf(const std::string& units)
{
    if (units == "Hz")
        return "units:hz";
    if (units == "%")
        return "units:pc";
    if (units == "mSec")
        return "units:ms";
    // Any other units string writes no units:unit line.
    return nullptr;
}

void writeAudioPorts(std::ostringstream& out, const PortLayout& layout, uint32_t& index)
{
    auto audioPort = [&](bool input, uint32_t channel, uint32_t count)
    {
        const char* direction = input ? "in" : "out";
        std::string symbol = direction;
        std::string name = input ? "In" : "Out";
        // Only a two-channel side gets suffixes: a stereo input gives in_l "Left In" and in_r
        // "Right In", a mono input just in "In".
        if (count == 2)
        {
            symbol += channel == 0 ? "_l" : "_r";
            name = (channel == 0 ? "Left " : "Right ") + name;
        }
        // Each audio port ends with a separator because the enabled port always follows it.
        out << "    [\n        a lv2:AudioPort , lv2:" << (input ? "InputPort" : "OutputPort") << " ;\n"
            << "        lv2:index " << index++ << " ;\n"
            << "        lv2:symbol " << quoted(symbol) << " ;\n"
            << "        lv2:name " << quoted(name) << "\n    ] , ";
    };
    for (uint32_t c = 0; c < layout.audioInputCount(); ++c)
        audioPort(true, c, layout.audioInputCount());
    for (uint32_t c = 0; c < layout.audioOutputCount(); ++c)
        audioPort(false, c, layout.audioOutputCount());
}

// Opens without a comma, since the last audio port already wrote one; the lv2:enabled designation
// lets a host switch the plug-in off through this port, which defaults to on.
void writeEnabledPort(std::ostringstream& out, uint32_t& index)
{
    out << "[\n        a lv2:InputPort , lv2:ControlPort ;\n"
        << "        lv2:index " << index++ << " ;\n"
        << "        lv2:symbol \"enabled\" ;\n"
        << "        lv2:name \"Enabled\" ;\n"
        << "        lv2:designation lv2:enabled ;\n"
        << "        lv2:portProperty lv2:integer , lv2:toggled ;\n"
        << "        lv2:default 1 ;\n        lv2:minimum 0 ;\n        lv2:maximum 1\n    ]";
}

void writeControlPort(std::ostringstream& out, const PluginParameter& parameter, uint32_t& index)
{
    // Starts with the separator, as the enabled port always precedes it.
    out << " , [\n        a lv2:InputPort , lv2:ControlPort ;\n"
        << "        lv2:index " << index++ << " ;\n"
        << "        lv2:symbol " << quoted(Lv2Binding::portSymbol(parameter.name)) << " ;\n"
        << "        lv2:name " << quoted(parameter.name) << " ;\n";
    if (parameter.kind == ValueKind::List)
    {
        // A list's port value is its entry index, so defaultPlain is cast to a whole number and
        // the range runs from 0 to the last entry; an empty list gets maximum 0.
        out << "        lv2:default " << static_cast<long>(parameter.defaultPlain) << " ;\n"
            << "        lv2:minimum 0 ;\n"
            << "        lv2:maximum " << (parameter.entries.empty() ? 0 : parameter.entries.size() - 1)
            << " ;\n";
        // The on/off switch is a toggle to the host; every other list is a choice of its entries.
        if (parameter.id == controlID::m_uOffOn)
            out << "        lv2:portProperty lv2:integer , lv2:toggled ;\n";
        else
            out << "        lv2:portProperty lv2:integer , lv2:enumeration ;\n";
        out << "        lv2:scalePoint ";
        // Scale point values follow entry order: "Sin,Tri" gives Sin 0 and Tri 1.
        for (std::size_t e = 0; e < parameter.entries.size(); ++e)
            out << (e ? " , " : "") << "[ rdfs:label " << quoted(parameter.entries[e]) << " ; rdf:value " << e
                << " ]";
        out << "\n    ]";
        return;
    }
    out << "        lv2:default " << decimal(parameter.defaultPlain) << " ;\n"
        << "        lv2:minimum " << decimal(parameter.rangeLow) << " ;\n"
        << "        lv2:maximum " << decimal(parameter.rangeHigh);
    if (const char* unit = unitOf(parameter.units))
        out << " ;\n        units:unit " << unit;
    // VoltOctave and Log tapers are marked logarithmic; Linear and AntiLog ports stay linear to
    // the host.
    if (parameter.taper == Taper::VoltOctave || parameter.taper == Taper::Log)
        out << " ;\n        lv2:portProperty pprops:logarithmic";
    out << "\n    ]";
}

// The patch messages of the editor's page and size: in from the UI, out to it. Optional, so that a
// host without atom ports (or one that leaves them unconnected) still runs the plug-in.
void writeAtomPorts(std::ostringstream& out, uint32_t& index)
{
    auto atomPort = [&](bool input, const char* symbol, const char* name)
    {
        // Each entry begins with a separator, since the control ports or the enabled port precede
        // it.
        out << " , [\n        a atom:AtomPort , lv2:" << (input ? "InputPort" : "OutputPort") << " ;\n"
            << "        atom:bufferType atom:Sequence ;\n"
            << "        atom:supports patch:Message ;\n"
            << "        lv2:designation lv2:control ;\n"
            << "        lv2:portProperty lv2:connectionOptional ;\n"
            << "        lv2:index " << index++ << " ;\n"
            << "        lv2:symbol " << quoted(symbol) << " ;\n"
            << "        lv2:name " << quoted(name) << "\n    ]";
    };
    // Control is written before Notify, so the input atom port's index is one below the output's.
    atomPort(true, Lv2Identity::controlPortSymbol, "Control");
    atomPort(false, Lv2Identity::notifyPortSymbol, "Notify");
}

void writePlugin(std::ostringstream& out, const PluginBase& core, const ChannelVariant& variant, bool withUi)
{
    // The layout made from this variant's formats decides the audio port counts and which
    // parameters get control ports.
    const PortLayout layout(core, variant.formats);
    out << "<" << variant.uri << ">\n"
        << "    a lv2:FlangerPlugin ;\n"
        << "    doap:name " << quoted(variant.name) << " ;\n"
        << "    doap:license <" << Lv2Identity::licenceUri << "> ;\n"
        << "    lv2:project <" << Lv2Identity::projectUri << "> ;\n"
        << "    lv2:optionalFeature lv2:hardRTCapable , urid:map ;\n"
        << "    lv2:extensionData state:interface ;\n";
    if (withUi)
        out << "    ui:ui <" << Lv2Identity::uiUri << "> ;\n";
    out << "    lv2:port ";
    // Numbering restarts at 0 for each plug-in.
    uint32_t index = 0;
    writeAudioPorts(out, layout, index);
    writeEnabledPort(out, index);
    for (uint32_t p = 0; p < layout.controlPortCount(); ++p)
        writeControlPort(out, *core.parameterAt(layout.parameterIndexOf(p)), index);
    writeAtomPorts(out, index);
    // Closes the plug-in's statement after the last atom port.
    out << " .\n\n";
}

void writeUi(std::ostringstream& out, const PluginBase& core)
{
    // One UI serves every layout's plug-in; each notification names both the plug-in URI and the
    // port symbol.
    out << "<" << Lv2Identity::uiUri << ">\n"
        << "    a ui:X11UI ;\n"
        << "    lv2:requiredFeature ui:idleInterface , ui:parent ;\n"
        << "    lv2:optionalFeature ui:resize , ui:portMap , ui:touch , urid:map ;\n"
        << "    lv2:extensionData ui:idleInterface ;\n"
        << "    ui:portNotification ";
    // Every setting of every layout's plug-in moves the editor's controls.
    bool first = true;
    for (const ChannelVariant& variant : Lv2Binding::channelVariants(core))
    {
        const PortLayout layout(core, variant.formats);
        for (uint32_t p = 0; p < layout.controlPortCount(); ++p)
        {
            const PluginParameter& parameter = *core.parameterAt(layout.parameterIndexOf(p));
            // first keeps the separator off only the very first entry across all variants.
            out << (first ? "" : " , ") << "[\n        ui:plugin <" << variant.uri << "> ;\n"
                << "        lv2:symbol " << quoted(Lv2Binding::portSymbol(parameter.name)) << " ;\n"
                << "        ui:protocol ui:floatProtocol\n    ]";
            first = false;
        }
        // The plug-in's answers about the editor's page and size.
        out << " , [\n        ui:plugin <" << variant.uri << "> ;\n"
            << "        lv2:symbol " << quoted(Lv2Identity::notifyPortSymbol) << " ;\n"
            << "        ui:protocol atom:eventTransfer\n    ]";
    }
    out << " .\n";
}
// Index 0 is the factory preset and bank row r is preset r + 1. Index 0 is handled first because
// index - 1 would wrap around as unsigned; past the bank, null means no rdfs:comment is written.
const char* presetDescription(uint32_t index)
{
    if (index == 0)
        return FactoryBank::kFactoryPresetDescription;
    if (index - 1 < FactoryBank::kPresetCount)
        return FactoryBank::kPresets[index - 1].description;
    return nullptr;
}
} // namespace

std::string presetUri(const std::string& pluginUri, const std::string& presetName)
{
    std::string slug;
    // Letters and digits are lowercased, and each run of other characters becomes one hyphen;
    // leading ones are dropped because the slug is still empty. For example, "Slow Jet Sweep!"
    // gives slow-jet-sweep- before the trim below.
    for (const char c : presetName)
    {
        if (std::isalnum(static_cast<unsigned char>(c)))
            slug += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        else if (!slug.empty() && slug.back() != '-')
            slug += '-';
    }
    while (!slug.empty() && slug.back() == '-')
        slug.pop_back();
    // A URI without '#' gets a #preset- fragment; one that already has a fragment, such as one
    // ending in #mono, gets -preset- appended so it keeps a single '#'. Names differing only in
    // case or punctuation give the same URI.
    return pluginUri + (pluginUri.find('#') == std::string::npos ? "#preset-" : "-preset-") + slug;
}

std::string presets(const PluginBase& core)
{
    std::ostringstream out;
    out << kPrefixes;
    // Each layout's plug-in has a bank of its own, so a host (or `jalv PRESET_URI`) that starts from a
    // preset knows which plug-in it belongs to.
    for (const ChannelVariant& variant : Lv2Binding::channelVariants(core))
    {
        const PortLayout layout(core, variant.formats);
        // Every preset is written once per layout's plug-in, each applying to its own URI.
        for (uint32_t i = 0; i < core.presetCount(); ++i)
        {
            const PresetInfo* preset = core.presetAt(i);
            out << "<" << presetUri(variant.uri, preset->name) << ">\n"
                << "    a pset:Preset ;\n"
                << "    lv2:appliesTo <" << variant.uri << "> ;\n"
                << "    rdfs:label " << quoted(preset->name);
            if (const char* description = presetDescription(i))
                out << " ;\n    rdfs:comment " << quoted(description);
            out << " ;\n    lv2:port ";
            bool first = true;
            for (const PresetParameter& entry : preset->presetParameters)
            {
                // Preset values for parameters to which this layout gives no port are left out.
                if (layout.portOfParameterId(entry.controlID) < 0)
                    continue;
                // Dereferenced without a check, relying on every id that has a port being in the
                // table.
                const PluginParameter& parameter = *core.parameterById(entry.controlID);
                // List indices are written as decimals too, so entry 1 becomes 1.0.
                out << (first ? "" : " , ") << "[\n        lv2:symbol "
                    << quoted(Lv2Binding::portSymbol(parameter.name)) << " ;\n        pset:value "
                    << decimal(entry.value) << "\n    ]";
                first = false;
            }
            out << " .\n\n";
        }
    }
    return out.str();
}

std::string manifest(const PluginBase& core, bool withUi)
{
    std::ostringstream out;
    out << kPrefixes;
    // Each layout's plug-in points at one shared binary and description file; the preset entries
    // further down use the same presetUri as presets(), so each names a subject of the presets
    // file.
    for (const ChannelVariant& variant : Lv2Binding::channelVariants(core))
        out << "<" << variant.uri << ">\n"
            << "    a lv2:Plugin ;\n"
            << "    lv2:binary <" << Lv2Identity::binaryName << "> ;\n"
            << "    rdfs:seeAlso <" << Lv2Identity::pluginTurtleName << "> .\n\n";
    if (withUi)
        out << "<" << Lv2Identity::uiUri << ">\n"
            << "    a ui:X11UI ;\n"
            << "    ui:binary <" << Lv2Identity::uiBinaryName << "> ;\n"
            << "    rdfs:seeAlso <" << Lv2Identity::pluginTurtleName << "> .\n";
    // The factory presets, so hosts list them without loading the plug-in's description.
    for (const ChannelVariant& variant : Lv2Binding::channelVariants(core))
        for (uint32_t i = 0; i < core.presetCount(); ++i)
            out << "\n<" << presetUri(variant.uri, core.presetName(i)) << ">\n"
                << "    a pset:Preset ;\n"
                << "    lv2:appliesTo <" << variant.uri << "> ;\n"
                << "    rdfs:seeAlso <" << Lv2Identity::presetsTurtleName << "> .\n";
    return out.str();
}

std::string pluginDescription(const PluginBase& core, bool withUi)
{
    std::ostringstream out;
    out << kPrefixes;
    // The vendor belongs to the project, which every layout's plug-in names.
    out << "<" << Lv2Identity::projectUri << ">\n"
        << "    a doap:Project ;\n"
        << "    doap:name " << quoted(core.description.pluginName) << " ;\n"
        << "    doap:license <" << Lv2Identity::licenceUri << "> ;\n"
        << "    doap:maintainer [\n"
        << "        a foaf:Person ;\n"
        << "        foaf:name " << quoted(PluginIdentity::vendorName) << " ;\n"
        << "        foaf:homepage <" << PluginIdentity::vendorUrl << "> ;\n"
        << "        foaf:mbox <mailto:" << PluginIdentity::vendorEmail << ">\n    ] .\n\n";
    // The plug-ins are written before the UI, which lists notifications for their ports.
    for (const ChannelVariant& variant : Lv2Binding::channelVariants(core))
        writePlugin(out, core, variant, withUi);
    if (withUi)
        writeUi(out, core);
    return out.str();
}

} // namespace TurtleWriter
