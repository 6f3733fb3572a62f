// PluginGUI::writePresetFile: asks for a file and writes the current settings there as preset
// source text (see presettext.h for the text).
#include "plugingui.h"
#include "presettext.h"

#include "vstgui/lib/cfileselector.h"

namespace VSTGUI
{
namespace
{
// The path the user chose in a save dialog over `frame`; empty when cancelled or unavailable.
std::string askForPresetPath(CFrame* frame)
{
    CNewFileSelector* selector = CNewFileSelector::create(frame, CNewFileSelector::kSelectSaveFile);
    if (!selector)
        return {};
    selector->setTitle("Save Preset File");
    selector->setDefaultSaveName("Preset_X.txt");
    std::string path;
    if (selector->runModal() && selector->getNumSelectedFiles() > 0)
        if (UTF8StringPtr file = selector->getSelectedFile(0))
            path = file;
    selector->forget();
    return path;
}
} // namespace

void PluginGUI::writePresetFile()
{
    if (!connector)
        return;
    const std::string path = askForPresetPath(getFrame());
    if (path.empty())
        return;
    // Values come from the plug-in side at this moment, not from the editor's binding copies.
    IGUIPluginConnector* plugin = connector;
    const std::string text =
        PresetText::sourceText(PresetText::presetNameFromPath(path), parameterSnapshot,
                               [plugin](uint32_t id) { return plugin->plainValueOf(id); });
    PresetText::writeToFile(path, text);
}
} // namespace VSTGUI
