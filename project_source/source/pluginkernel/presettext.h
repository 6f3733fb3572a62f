#pragma once
// The preset source text the editor writes: a fragment a developer pastes into the core's preset
// set-up code (it uses PresetInfo, initPresetParameters, setPresetParameter and addPreset).
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class PluginParameter;

namespace PresetText
{

// The preset name a chosen path gives: the file name after the last "\" or "/", up to its last ".".
std::string presetNameFromPath(const std::string& path);

// One plain value in the text: general notation with six significant digits (0.5, 20, 1e+06),
// independent of the process's locale.
std::string formatValue(double value);

// The whole text for `snapshot`, whose last entry is the editor's own "Preset" switch parameter and
// is left out; empty entries are skipped. `plainValueOf` gives each parameter's current plain value.
std::string sourceText(const std::string& presetName, const std::vector<PluginParameter*>& snapshot,
                       const std::function<double(uint32_t id)>& plainValueOf);

// [main thread] writes `text` to `path` through the toolkit's file stream, replacing the file,
// byte for byte (single line feeds on every platform). False if it cannot be opened or written.
bool writeToFile(const std::string& path, const std::string& text);

} // namespace PresetText
