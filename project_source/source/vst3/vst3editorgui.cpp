#include "vst3editorgui.h"

namespace Steinberg::Vst::Ostra
{
VST3EditorGUI::VST3EditorGUI() : PluginGUI("PluginGUI.uidesc") {}

void VST3EditorGUI::idleUpdate()
{
    if (viewSide)
        viewSide->beforeTick();
    PluginGUI::idleUpdate();
}

// Host threads may be writing the host parameter object itself; the view's record is safe to read.
double VST3EditorGUI::pluginPosition(uint32_t tag)
{
    double position = 0.0;
    if (viewSide && viewSide->followedPosition(tag, position))
        return position;
    return PluginGUI::pluginPosition(tag);
}
} // namespace Steinberg::Vst::Ostra
