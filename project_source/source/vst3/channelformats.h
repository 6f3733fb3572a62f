#pragma once
// Channel-format codes of the core for VST 3 speaker arrangements and for side-chain channel counts.

#include "pluginterfaces/vst/vsttypes.h"

#include <cstdint>

namespace Steinberg::Vst::Ostra
{
// The code of a speaker arrangement; 0 for every arrangement the core has no code for.
uint32_t toChannelFormat(SpeakerArrangement arrangement);
// The code for a plain channel count (the side-chain bus); 0 for counts without one.
uint32_t channelFormatForCount(uint32_t channelCount);
} // namespace Steinberg::Vst::Ostra
