#pragma once
// The ports of one LV2 plug-in of the bundle: its audio inputs and outputs, the host's bypass
// (lv2:enabled), one control input per core parameter an LV2 host can use, in the core's table
// order, then an atom input and output for the patch messages of the editor's own settings (its page
// and its size), which are no control ports: they live in the state.
// The binding, its editor and the Turtle generator all index ports through this one class.
#include "pluginrecords.h"

#include <cstdint>
#include <string>
#include <vector>

class PluginBase;
class PluginParameter;

namespace Lv2Binding
{

// One channel layout of the core, offered as a plug-in of its own (LV2 ports are fixed).
struct ChannelVariant
{
    IoCombination formats;
    std::string uri;
    std::string name;
};

// The core's layouts with mono or stereo on both sides, the stereo one first (it has the bundle's
// main URI).
std::vector<ChannelVariant> channelVariants(const PluginBase& core);

// Whether a core parameter is offered as a port.
bool isControlPort(const PluginParameter& parameter);

// A port symbol from a parameter name: "LFO Type" -> "lfo_type", "WetDelayR" -> "wet_delay_r".
std::string portSymbol(const std::string& name);

class PortLayout
{
  public:
    PortLayout(const PluginBase& core, const IoCombination& formats);

    uint32_t audioInputCount() const { return audioInputs; }
    uint32_t audioOutputCount() const { return audioOutputs; }
    uint32_t firstAudioOutput() const { return audioInputs; }
    uint32_t enabledPort() const { return audioInputs + audioOutputs; }
    uint32_t firstControlPort() const { return enabledPort() + 1; }
    uint32_t controlPortCount() const { return static_cast<uint32_t>(controlParameters.size()); }
    // The atom ports (patch messages in, patch messages out).
    uint32_t controlAtomPort() const { return firstControlPort() + controlPortCount(); }
    uint32_t notifyAtomPort() const { return controlAtomPort() + 1; }
    uint32_t portCount() const { return notifyAtomPort() + 1; }

    // The core table index of a control port (0 .. controlPortCount()-1).
    uint32_t parameterIndexOf(uint32_t controlPort) const { return controlParameters[controlPort]; }
    // The port that carries a parameter id, or -1 when it has none.
    int32_t portOfParameterId(uint32_t id) const;

  private:
    uint32_t audioInputs;
    uint32_t audioOutputs;
    std::vector<uint32_t> controlParameters; // core table index per control port
    std::vector<uint32_t> controlParameterIds;
};

} // namespace Lv2Binding
