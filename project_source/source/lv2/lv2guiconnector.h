#pragma once
// The editor's way to the plug-in side in an LV2 UI: a control change becomes a port write, a gesture
// becomes touch begin and end, and the values the editor asks for are the ports' last values. The
// editor's page and size, which have no port, go to the plug-in as patch:Set messages on its control
// atom port and come back from its notify port. The UI keeps its own core only for the parameter
// table (ranges, tapers, entries) and those values.
#include "guiinterfaces.h"
#include "patchmessage.h"
#include "portlayout.h"

#include <lv2/ui/ui.h>

#include <cstdint>
#include <optional>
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

    // [GUI thread] Lets the page and size travel as patch messages: the host's map and the host's
    // indexes of the control and notify atom ports. Without it they stay with this UI.
    void enableMessages(const LV2_URID_Map& map, uint32_t controlPort, uint32_t notifyPort);
    // [GUI thread] Asks the plug-in for the page and size it keeps (a patch:Get).
    void requestEditorSettings();

    // [GUI thread] A port's new value from the host; the parameter id it carries, or -1.
    int64_t portEvent(uint32_t port, float value);
    // [GUI thread] An atom from the host (format atom:eventTransfer) of `size` bytes; the id of the
    // editor setting it changed, or -1.
    int64_t atomEvent(uint32_t port, uint32_t format, const void* atom, uint32_t size);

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
    std::optional<MappedUris> uris;
    const LV2_URID_Map* map = nullptr;
    uint32_t controlAtomPort = 0;
    uint32_t notifyAtomPort = 0;

    // Sends one message, made by `forgeMessage` into a buffer of the connector's own.
    template <typename Forge> void sendMessage(Forge forgeMessage);
};

} // namespace Lv2Binding
