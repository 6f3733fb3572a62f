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
// The core's presets as LV2 presets (the port values of each), with their names and descriptions.
std::string presets(const PluginBase& core);
// A preset's URI, from its name: "Slow Jet Sweep" -> <plug-in URI>#preset-slow-jet-sweep.
std::string presetUri(const std::string& presetName);

} // namespace TurtleWriter
