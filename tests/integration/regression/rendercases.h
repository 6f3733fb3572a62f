#pragma once
// The renders whose output must never change: the demo (scripts/demo.sh) and a table of settings
// over routing, bus layouts, LFO shapes, block sizes and mid-run changes, all through the built
// bundle's process call.

#include <string>
#include <vector>

class PluginModule;

struct Setting
{
    const char* title; // the parameter's title, as `brindlewave-host render --param` takes it
    const char* value; // a plain value or a list entry
};

struct SettingsChange
{
    int atBlock; // index of the signal block that carries it; 0 also covers the preroll
    std::vector<Setting> settings;
};

struct RenderCase
{
    const char* name;
    int inputChannels;  // 1 or 2
    int outputChannels; // 1 or 2
    int blockSize;
    double sampleRate;
    std::vector<SettingsChange> changes;
};

// The demo's own name and the table; names are unique.
extern const char* const kDemoCaseName;
const std::vector<RenderCase>& renderCases();

// SHA-256 (hex) of the float output, channels interleaved; empty with a reason on failure.
std::string demoOutputHash(PluginModule& module, std::string& error);
std::string caseOutputHash(PluginModule& module, const RenderCase& test, std::string& error);
