#pragma once
// The VST 3 module-information document (Contents/Resources/moduleinfo.json), which hosts read to
// list a bundle's classes without loading the module, made from a loaded module's factory.

#include "pluginterfaces/base/ipluginbase.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>

namespace ModuleInfo
{
// The factory's information and every class it registers, with the module's name and version.
nlohmann::ordered_json fromFactory(Steinberg::IPluginFactory* factory, const std::string& moduleName,
                                   const std::string& moduleVersion);

// The factory part alone ("Factory Info" and "Classes"), also used by the host's info --json.
nlohmann::ordered_json factoryInfo(Steinberg::IPluginFactory* factory);
nlohmann::ordered_json classes(Steinberg::IPluginFactory* factory);

// Lists in each class's "Snapshots" the editor pictures the bundle carries for it:
// Contents/Resources/Snapshots/<CID>_snapshot.png (scale 1) and <CID>_snapshot_<S>x.png (scale S),
// each with its scale factor and its path from the bundle folder.
void addSnapshots(nlohmann::ordered_json& document, const std::filesystem::path& bundle);

// A class id as 32 upper-case hex digits, byte by byte as the factory hands it out.
std::string classIdText(const Steinberg::TUID id);
} // namespace ModuleInfo
