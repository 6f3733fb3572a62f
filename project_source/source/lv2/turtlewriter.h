#pragma once
// The bundle's Turtle, made from the core's parameter table and channel layouts: manifest.ttl and the
// plug-ins' description. Nothing of it is written by hand, so a parameter added to the core reaches
// LV2 hosts with its range, default, units and entries.
#include <string>

class PluginBase;

namespace TurtleWriter
{

std::string manifest(const PluginBase& core, bool withUi);
std::string pluginDescription(const PluginBase& core, bool withUi);

} // namespace TurtleWriter
