#pragma once
// The editor's GUI controller as the VST 3 view uses it: a PluginGUI whose tick first lets the view
// bring in the plug-in side and the host's recorded changes, and whose controls read a followed host
// parameter from what the view recorded. The view owns it by one reference; the toolkit may hold
// more (a timer's tick, a view controller), so the view cuts every pointer back to itself when it
// goes, and a late call then reaches only the GUI.

#include "plugingui.h"

namespace Steinberg::Vst::Ostra
{
class VST3EditorGUI : public VSTGUI::PluginGUI
{
  public:
    // What the view adds to the GUI; not owned, cut by the view before it goes.
    class ViewSide
    {
      public:
        // [GUI thread] Before each tick: the plug-in side checked, the host's changes applied.
        virtual void beforeTick() = 0;
        // [GUI thread] The host's newest position of a parameter the view follows; false for others.
        virtual bool followedPosition(uint32_t tag, double& position) = 0;

      protected:
        ~ViewSide() = default;
    };

    VST3EditorGUI();

    // [main thread] null detaches the GUI from its view.
    void setViewSide(ViewSide* side) { viewSide = side; }
    // [main thread] The zoom the next open starts at.
    void setOpeningZoom(double openingZoom) { zoom = openingZoom; }
    // [main thread] The plug-in side is gone or was replaced: its connector is not called again.
    void dropConnector() { connector = nullptr; }

    void idleUpdate() override;

  protected:
    double pluginPosition(uint32_t tag) override;

  private:
    ViewSide* viewSide = nullptr;
};
} // namespace Steinberg::Vst::Ostra
