#pragma once
// A plug-in's editor in a window of the host, opened the way Linux DAWs do it: createView
// ("editor"), the platform type check, setFrame with a frame that offers the host's run loop,
// attached to the window's id; closed with removed, setFrame(null) and the view's release.

#include "hostplugframe.h"
#include "hostwindow.h"

#include "pluginterfaces/base/smartpointer.h"
#include "pluginterfaces/vst/ivsteditcontroller.h"

#include <memory>
#include <string>

namespace VSTGUI::X11
{
class HostRunLoop;
}

class HostedEditor
{
  public:
    struct Options
    {
        std::string title = "brindlewave-host editor";
        // Off: the frame answers no IRunLoop (a host without one).
        bool offerRunLoop = true;
        // Off: the view never gets a frame (a host that skips setFrame).
        bool callSetFrame = true;
        // On: as hosts that size their window before attaching (the SDK's own editor host, many
        // Windows hosts): the window is made at the size getSize tells before attached, and a view
        // that tells no size there is refused rather than given a fallback.
        bool sizedFirst = false;
        // The host window's visual (0: the screen's root visual), as hosts of other toolkits use.
        xcb_visualid_t visual = 0;
    };

    // Null with a reason in error when the controller has no editor, the view refuses the
    // platform's window type, tells no size before attached (sizedFirst) or attaching fails. runLoop may be
    // null (then nothing is offered).
    static std::unique_ptr<HostedEditor> open(Steinberg::Vst::IEditController* controller,
                                              VSTGUI::X11::HostRunLoop* runLoop, const Options& options,
                                              std::string& error);
    // Closes the view if still open, then the window.
    ~HostedEditor();
    HostedEditor(const HostedEditor&) = delete;
    HostedEditor& operator=(const HostedEditor&) = delete;

    // removed(), setFrame(null), release. Safe to call twice.
    void close();
    bool isOpen() const { return view != nullptr; }

    HostWindow& window() { return *hostWindow; }
    HostPlugFrame& plugFrame() { return *frame; }
    Steinberg::IPlugView* plugView() const { return view.get(); }
    // What the view told before it was attached.
    const Steinberg::ViewRect& sizeBeforeAttach() const { return toldBeforeAttach; }
    // The plug-in's own window inside ours (0 when it made none).
    xcb_window_t editorWindow() const;

  private:
    HostedEditor() = default;

    std::unique_ptr<HostWindow> hostWindow;
    std::unique_ptr<HostPlugFrame> frame;
    Steinberg::IPtr<Steinberg::IPlugView> view;
    bool frameSet = false;
    Steinberg::ViewRect toldBeforeAttach;
};
