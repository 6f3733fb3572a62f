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
// The core's presets as LV2 presets of every layout's plug-in (the port values of each), with their
// names and descriptions.
std::string presets(const PluginBase& core);
// A preset's URI from its plug-in's and its name: "Slow Jet Sweep" of the stereo plug-in is
// <plug-in URI>#preset-slow-jet-sweep, of the mono one <plug-in URI>#mono-preset-slow-jet-sweep.
std::string presetUri(const std::string& pluginUri, const std::string& presetName);

} // namespace TurtleWriter
