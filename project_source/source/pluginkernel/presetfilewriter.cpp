// PluginGUI::writePresetFile: asks for a file and writes the current settings there as preset
// source text (see presettext.h for the text). Where the platform can, the dialog runs without
// blocking the host's GUI thread, and the editor's tick picks up the answer. Where its dialogs are
// modal only, the tick runs the dialog, never the control's callback: the dialog's message loop may
// let the host close or release the editor, and the callback's control would be gone under it.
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
    presetDialog = selector;
    presetDialogWaits = !startPresetDialog(*selector);
}

bool PluginGUI::startPresetDialog(CNewFileSelector& selector)
{
    return selector.start();
}

std::string PluginGUI::askPresetPathModally(CNewFileSelector& selector)
{
    return selector.runModal() ? chosenPath(selector) : std::string();
}

void PluginGUI::pollPresetDialog()
{
    if (presetDialogWaits)
    {
        runModalPresetDialog();
        return;
    }
    if (!presetDialog || !presetDialog->poll())
        return;
    const std::string path = chosenPath(*presetDialog);
    presetDialog = nullptr;
    writePresetText(path);
}

// notify keeps this GUI alive until the tick is over, the timer keeps itself.
void PluginGUI::runModalPresetDialog()
{
    // A tick nested in the dialog's message loop does not run it again.
    presetDialogWaits = false;
    SharedPointer<CNewFileSelector> selector = presetDialog;
    const std::string path = askPresetPathModally(*selector);
    // Closed meanwhile (and perhaps opened again): the answer belongs to no open editor.
    if (!isOpen() || presetDialog != selector)
        return;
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
