#pragma once
// The project's own demo signal: broadband pink noise over a low sawtooth chord, stereo, fully
// deterministic (the same samples on every machine and every run).

#include "wavfile.h"

namespace DemoSignal
{
// frames = seconds × rate (truncated), two channels at the given rate.
AudioData generate(double seconds, double rate);
} // namespace DemoSignal
