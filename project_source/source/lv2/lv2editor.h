#pragma once
// The editor as an LV2 X11 UI: the same PluginGUI, opened inside the host's ui:parent window, with the
// toolkit's timers and X connection on a run loop of this UI alone that the host's idle calls drive.
// Its size goes to the host through ui:resize.
#include "plugingui.h"
#include "vstgui/lib/platform/x11hostrunloop.h"

#include <lv2/ui/ui.h>

namespace Lv2Binding
{

class Lv2Editor final : public VSTGUI::PluginGUI, public IGUIWindowFrame
{
  public:
    // resize may be null.
    explicit Lv2Editor(const LV2UI_Resize* resize);
    ~Lv2Editor() override;

    // [GUI thread] Builds the editor inside parent; false with nothing open.
    bool openIn(void* parent, const std::vector<PluginParameter*>& parameters,
                IGUIPluginConnector* connector);
    // [GUI thread] The editor's own X11 window, the LV2 widget.
    void* widget() const;
    // [GUI thread] One round of the run loop: input, timers, redraws. Never waits.
    void idle() { runLoop.runOnce(0); }
    // What is still registered on the run loop (nothing once the editor closed).
    size_t registrations() const { return runLoop.eventHandlerCount() + runLoop.timerCount(); }

    // IGUIWindowFrame
    bool resizeFrame(double left, double top, double right, double bottom) override;
    bool frameSize(double& left, double& top, double& right, double& bottom) override;
    void enableDesigner(bool) override {}

  private:
    VSTGUI::X11::HostRunLoop runLoop;
    const LV2UI_Resize* resize;
};

} // namespace Lv2Binding
