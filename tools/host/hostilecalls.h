#pragma once
// Calls a careless or hostile host makes: indices and ids that do not exist (past the end, negative,
// extreme), bus directions and media types that do not exist. A plug-in must refuse each with an
// error code; one that throws or crashes takes the host down with it.

#include "plugininstance.h"

#include <string>
#include <vector>

struct HostileCall
{
    std::string name;
    Steinberg::tresult result;
    // The plug-in refused the call (any answer but kResultOk; for counts, zero).
    bool refused;
};

// Runs every hostile call the instance's interfaces allow, sized from what it reports (its parameter,
// unit, program-list and bus counts), and returns the answers in order.
std::vector<HostileCall> runHostileCalls(PluginInstance& plugin);
