#pragma once
// The editor's way to the plug-in side in an LV2 UI: a control change becomes a port write, a gesture
// becomes touch begin and end, and the values the editor asks for are the ports' last values. The UI
// keeps its own core only for the parameter table (ranges, tapers, entries) and those values.
#include "guiinterfaces.h"
#include "portlayout.h"

#include <lv2/ui/ui.h>

#include <cstdint>
#include <vector>

class PluginBase;

namespace Lv2Binding
{

class Lv2GuiConnector final : public ValueOnlyGUIPluginConnector
{
  public:
    // portIndex holds the host's port index of each control port (from ui:portMap, or the layout).
    // touch may be null: the host then hears of no gestures.
    Lv2GuiConnector(PluginBase& core, const PortLayout& layout, std::vector<uint32_t> portIndex,
                    LV2UI_Write_Function write, LV2UI_Controller controller, const LV2UI_Touch* touch);

    // [GUI thread] A port's new value from the host; the parameter id it carries, or -1.
    int64_t portEvent(uint32_t port, float value);

    void controlChanged(uint32_t tag, double plainValue, double normalizedValue) override;
    void beginControlEdit(uint32_t tag) override;
    void endControlEdit(uint32_t tag) override;
    double normalizedValueOf(uint32_t tag) override;
    double plainValueOf(uint32_t tag) override;

  private:
    // The host's index of the port carrying a parameter id, or -1.
    int64_t hostPortOf(uint32_t id) const;

    PluginBase& core;
    const PortLayout& layout;
    std::vector<uint32_t> portIndex;
    LV2UI_Write_Function write;
    LV2UI_Controller controller;
    const LV2UI_Touch* touch;
};

} // namespace Lv2Binding
