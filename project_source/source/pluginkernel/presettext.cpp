/*
 * Turns a chosen path and the current parameter values into preset source text and saves it.
 * presetNameFromPath yields the name that sourceText uses both as the C++ variable and as the
 * quoted preset title, formatValue renders each value, and writeToFile replaces the file with the
 * result. The functions share no state.
 */
#include "presettext.h"
#include "pluginparameter.h"
#include "vstgui/lib/cstream.h"

#include <locale>
#include <sstream>

namespace PresetText
{

std::string presetNameFromPath(const std::string& path)
{
    // Either separator counts, so "C:\Presets\Warm.Pad.txt" gives "Warm.Pad"; a path ending in a
    // separator gives an empty name.
    const size_t slash = path.find_last_of("\\/");
    const std::string fileName = slash == std::string::npos ? path : path.substr(slash + 1);
    const size_t dot = fileName.rfind('.');
    return dot == std::string::npos ? fileName : fileName.substr(0, dot);
}

std::string formatValue(double value)
{
    std::ostringstream stream;
    // A host may have set a global locale with a decimal comma; the text must stay C++.
    stream.imbue(std::locale::classic());
    stream << value;
    return stream.str();
}

std::string sourceText(const std::string& presetName, const std::vector<PluginParameter*>& snapshot,
                       const std::function<double(uint32_t id)>& plainValueOf)
{
    const std::string& n = presetName;
    std::string text;
    text += "\tint index = 0;\t/*** declare this once at the top of the presets function, comment out "
            "otherwise */\n";
    text += "\t// --- Plugin Preset: " + n + "\n";
    // The same name is both identifier and title: "Warm" gives PresetInfo* Warm = new
    // PresetInfo(index++, "Warm");.
    text += "\tPresetInfo* " + n + " = new PresetInfo(index++, \"" + n + "\");\n";
    text += "\tinitPresetParameters(" + n + "->presetParameters);\n";
    // Written as i + 1 < size so an empty snapshot cannot wrap size - 1; the last entry is always
    // left out.
    for (size_t i = 0; i + 1 < snapshot.size(); ++i)
    {
        const PluginParameter* parameter = snapshot[i];
        if (!parameter)
            continue;
        text += "\tsetPresetParameter(" + n + "->presetParameters, " + std::to_string(parameter->id) + ", " +
                formatValue(plainValueOf ? plainValueOf(parameter->id) : 0.0) + ");\t// --- " +
                parameter->name + "\n";
    }
    // With one entry or none no parameter line is written, and no addPreset line either.
    if (snapshot.size() > 1)
        text += "\taddPreset(" + n + ");\n\n";
    return text;
}

bool writeToFile(const std::string& path, const std::string& text)
{
    if (path.empty())
        return false;
    VSTGUI::CFileStream stream;
    if (!stream.open(path.c_str(), VSTGUI::CFileStream::kWriteMode | VSTGUI::CFileStream::kTruncateMode))
        return false;
    // The close result counts as well, so a failed close also returns false.
    const bool written = stream << text;
    return stream.close() && written;
}

} // namespace PresetText
