/*
 * Derives, from the core's channel layouts and parameter table, the plug-ins of the bundle and
 * each one's port numbering. channelVariants keeps the mono and stereo layouts and tells them
 * apart by a URI suffix. isControlPort picks the parameters that become ports, and portSymbol
 * turns a parameter name into the symbol a UI looks a port up by. PortLayout stores the table
 * indexes and ids of the chosen parameters in table order, so a control port's number follows from
 * its position.
 */
#include "portlayout.h"

#include "controlids.h"
#include "lv2identity.h"
#include "pluginbase.h"

#include <cctype>

namespace Lv2Binding
{

namespace
{
// Any format other than stereo counts as one channel; channelVariants passes only mono or stereo
// on.
uint32_t channelsOf(uint32_t format)
{
    return format == kCFStereo ? 2u : 1u;
}

bool monoOrStereo(uint32_t format)
{
    return format == kCFMono || format == kCFStereo;
}
} // namespace

std::vector<ChannelVariant> channelVariants(const PluginBase& core)
{
    std::vector<ChannelVariant> variants;
    const std::string baseName = core.description.pluginName;
    for (const IoCombination& io : core.ioCombinations)
    {
        // A layout with any side neither mono nor stereo is not offered at all.
        if (!monoOrStereo(io.input) || !monoOrStereo(io.output))
            continue;
        ChannelVariant variant;
        variant.formats = io;
        variant.uri = Lv2Identity::pluginUri;
        variant.name = baseName;
        // Stereo to stereo keeps the bare URI and name; every other mix adds a suffix to both.
        if (io.input == kCFMono && io.output == kCFMono)
        {
            variant.uri += "#mono";
            variant.name += " Mono";
        }
        else if (io.input == kCFMono)
        {
            variant.uri += "#mono-stereo";
            variant.name += " Mono to Stereo";
        }
        else if (io.output == kCFMono)
        {
            variant.uri += "#stereo-mono";
            variant.name += " Stereo to Mono";
        }
        // Each stereo-to-stereo variant is inserted at the front, so the last one found ends up
        // first.
        if (io.input == kCFStereo && io.output == kCFStereo)
            variants.insert(variants.begin(), variant);
        else
            variants.push_back(variant);
    }
    return variants;
}

bool isControlPort(const PluginParameter& parameter)
{
    // The editor's page and size mean nothing to a host; meters are outputs, not settings.
    if (parameter.id == controlID::m_uVIEW || parameter.id == controlID::SCALE_GUI_SIZE)
        return false;
    // Unbound parameters are left out along with meters.
    return parameter.kind != ValueKind::Meter && parameter.kind != ValueKind::Unbound;
}

std::string portSymbol(const std::string& name)
{
    std::string symbol;
    char previous = ' ';
    for (const char c : name)
    {
        // The cast keeps ctype calls defined for bytes above 127, which are negative as plain
        // char.
        const auto u = static_cast<unsigned char>(c);
        if (std::isalnum(u))
        {
            // Tracing "WetDelayR": "wet", then D follows a lowercase t and gives "_d", then R
            // follows y and gives "_r", so "wet_delay_r"; in "LFO" no capital follows a lowercase
            // letter, so no underscores are added.
            if (std::isupper(u) && std::islower(static_cast<unsigned char>(previous)))
                symbol += '_';
            symbol += static_cast<char>(std::tolower(u));
        }
        else if (!symbol.empty() && symbol.back() != '_')
        {
            symbol += '_';
        }
        previous = c;
    }
    while (!symbol.empty() && symbol.back() == '_')
        symbol.pop_back();
    // A symbol may not start with a digit (or be empty).
    if (symbol.empty() || std::isdigit(static_cast<unsigned char>(symbol.front())))
        symbol.insert(symbol.begin(), '_');
    return symbol;
}

PortLayout::PortLayout(const PluginBase& core, const IoCombination& formats)
    : audioInputs(channelsOf(formats.input)), audioOutputs(channelsOf(formats.output))
{
    // Null entries are skipped; the ports are numbered only among the parameters that are kept, in
    // table order.
    for (uint32_t i = 0; i < core.parameterCount(); ++i)
    {
        const PluginParameter* parameter = core.parameterAt(i);
        if (parameter && isControlPort(*parameter))
        {
            controlParameters.push_back(i);
            controlParameterIds.push_back(parameter->id);
        }
    }
}

// A linear search over the port parameters; ids with no port, such as the page and the size, give
// -1.
int32_t PortLayout::portOfParameterId(uint32_t id) const
{
    for (uint32_t p = 0; p < controlParameterIds.size(); ++p)
        if (controlParameterIds[p] == id)
            return static_cast<int32_t>(firstControlPort() + p);
    return -1;
}

} // namespace Lv2Binding
