#include "plugingui.h"

namespace VSTGUI
{
void PluginGUI::writePresetFile() {}
} // namespace VSTGUI
