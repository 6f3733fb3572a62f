#pragma once
// How a control port's plain value reaches its parameter: through the normalised position a VST 3
// host parameter gives it and back through the parameter's taper, exactly as the VST 3 binding
// receives a host's setting. The same settings thus give the same samples in both formats, also on a
// volt/octave range, where the position carries 32-bit roundings.
class PluginParameter;

namespace PortValue
{

// The normalised position, clamped to 0..1 as the VST 3 binding clamps a host's value.
double hostPosition(const PluginParameter& parameter, double plain);

// The plain value the parameter takes for a port value.
double toParameterValue(const PluginParameter& parameter, double plain);

} // namespace PortValue
