#pragma once
// Host parameter ids of the binding besides the core's own: stable numbers the host stores in its
// projects and automation, never indices.

#include "pluginterfaces/vst/vsttypes.h"

namespace Steinberg::Vst::Ostra
{

// MIDI mapping parameters 1000..1129: controllers 0..127, channel pressure (128), pitch bend (129).
inline constexpr ParamID kMidiMapParamBase = 1000;
inline constexpr int32 kMidiMapParamCount = 130;
// Channels of the one event input bus.
inline constexpr int32 kMidiChannelCount = 16;
inline constexpr ParamID kBypassParamID = 0x20000;
// "prst": the preset-selection parameter.
inline constexpr ParamID kPresetParamID = 0x70727374;
inline constexpr ProgramListID kFactoryPresetListID = 0x20003;
inline constexpr UnitID kRootUnitID = 0;

} // namespace Steinberg::Vst::Ostra
