#pragma once
// The renders whose output must never change: the demo (scripts/demo.sh) and a table of settings
// over routing, bus layouts, LFO shapes, block sizes, parameter bounds, values a host should not
// send, bypass, mid-run changes and every factory preset (chosen by a program change), all through
// the built bundle's process call.

#include "wavfile.h"

#include <string>
#include <vector>

class PluginModule;

struct Setting
{
    const char* title; // the parameter's title, as `brindlewave-host render --param` takes it
    const char* value; // a plain value or a list entry; null sends `normalized` as it is
    double normalized = 0.0;
};

struct SettingsChange
{
    int atBlock; // index of the signal block that carries it; 0 also covers the preroll
    std::vector<Setting> settings;
};

struct RenderCase
{
    std::string name;
    int inputChannels;  // 1 or 2
    int outputChannels; // 1 or 2
    int blockSize;
    double sampleRate;
    std::vector<SettingsChange> changes;
};

// The demo's own name and the table; names are unique.
extern const char* const kDemoCaseName;
const std::vector<RenderCase>& renderCases();

// The float output of a render; false with a reason on failure.
bool renderDemo(PluginModule& module, AudioData& output, std::string& error);
// The case's settings over its own signal, or over the given stereo signal at the case's rate.
bool renderCase(PluginModule& module, const RenderCase& test, AudioData& output, std::string& error,
                const AudioData* signal = nullptr);

// Factory preset k of the program list (0 is "Factory Preset"), chosen by the host's program change
// in the first block: the case that renders it.
RenderCase presetCase(unsigned program);
