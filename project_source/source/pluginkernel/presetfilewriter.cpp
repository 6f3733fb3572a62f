// PluginGUI::writePresetFile: asks for a file and writes the current settings there as preset
// source text (see presettext.h for the text). Where the platform can, the dialog runs without
// blocking the host's GUI thread, and the editor's tick picks up the answer.
#include "plugingui.h"
#include "presettext.h"

#include "vstgui/lib/cfileselector.h"

namespace VSTGUI
{
namespace
{
CNewFileSelector* makePresetSelector(CFrame* frame)
{
    CNewFileSelector* selector = CNewFileSelector::create(frame, CNewFileSelector::kSelectSaveFile);
    if (!selector)
        return nullptr;
    selector->setTitle("Save Preset File");
    selector->setDefaultSaveName("Preset_X.txt");
    return selector;
}

std::string chosenPath(const CNewFileSelector& selector)
{
    if (selector.getNumSelectedFiles() > 0)
        if (UTF8StringPtr file = selector.getSelectedFile(0))
            return file;
    return {};
}
} // namespace

void PluginGUI::writePresetFile()
{
    // One dialog at a time: a second press while one is open changes nothing.
    if (!connector || presetDialog)
        return;
    SharedPointer<CNewFileSelector> selector(makePresetSelector(getFrame()), false);
    if (!selector)
        return;
    if (selector->start())
    {
        presetDialog = selector;
        return;
    }
    if (selector->runModal())
        writePresetText(chosenPath(*selector));
}

void PluginGUI::pollPresetDialog()
{
    if (!presetDialog || !presetDialog->poll())
        return;
    const std::string path = chosenPath(*presetDialog);
    presetDialog = nullptr;
    writePresetText(path);
}

void PluginGUI::writePresetText(const std::string& path)
{
    if (path.empty() || !connector)
        return;
    // Values come from the plug-in side at this moment, not from the editor's binding copies.
    IGUIPluginConnector* plugin = connector;
    const std::string text =
        PresetText::sourceText(PresetText::presetNameFromPath(path), parameterSnapshot,
                               [plugin](uint32_t id) { return plugin->plainValueOf(id); });
    PresetText::writeToFile(path, text);
}
} // namespace VSTGUI
