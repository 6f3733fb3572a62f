/*
 * Opens the shared PluginGUI as an X11 child of the host's window, with the toolkit's timers and
 * events on this editor's own run loop. The editor is also its own window frame, so size requests
 * from the GUI reach the host through resizeFrame.
 */
#include "lv2editor.h"

#include "vstgui/lib/platform/x11frameconfig.h"

namespace Lv2Binding
{

Lv2Editor::Lv2Editor(const LV2UI_Resize* resize) : PluginGUI("PluginGUI.uidesc"), resize(resize) {}

Lv2Editor::~Lv2Editor()
{
    if (isOpen())
        close();
}

bool Lv2Editor::openIn(void* parent, const std::vector<PluginParameter*>& parameters,
                       IGUIPluginConnector* connector)
{
    VSTGUI::X11::FrameConfig config;
    // The toolkit registers its timers and X event handlers on this loop, which runs only when
    // idle is called.
    config.runLoop = &runLoop;
    if (!open("Editor", parent, &parameters, VSTGUI::PlatformType::kX11EmbedWindowID, connector, &config))
        return false;
    // The frame must be set before the first resize, so the host learns the editor's starting
    // size.
    setWindowFrame(this);
    const VSTGUI::CRect& size = getFrame()->getViewSize();
    resizeFrame(0, 0, size.getWidth(), size.getHeight());
    return true;
}

void* Lv2Editor::widget() const
{
    return getFrame() ? getFrame()->getPlatformWindow() : nullptr;
}

bool Lv2Editor::resizeFrame(double, double, double right, double bottom)
{
    // Zero, negative or NaN sizes are refused; ui_resize reports success as 0.
    if (!resize || !(right > 0.0) || !(bottom > 0.0))
        return false;
    return resize->ui_resize(resize->handle, static_cast<int>(right), static_cast<int>(bottom)) == 0;
}

bool Lv2Editor::frameSize(double& left, double& top, double& right, double& bottom)
{
    if (!getFrame())
        return false;
    const VSTGUI::CRect& size = getFrame()->getViewSize();
    left = top = 0.0;
    right = size.getWidth();
    bottom = size.getHeight();
    return true;
}

} // namespace Lv2Binding
