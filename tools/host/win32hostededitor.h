#pragma once
// A plug-in's editor in a window of the host on Windows, opened the way Windows DAWs do it:
// createView ("editor"), the "HWND" platform type check, setFrame, attached to the window's
// HWND; closed with removed, setFrame(null) and the view's release.

#include "hostplugframe.h"
#include "win32hostwindow.h"

#include "pluginterfaces/base/smartpointer.h"
#include "pluginterfaces/vst/ivsteditcontroller.h"

#include <memory>
#include <string>

class Win32HostedEditor
{
  public:
    // Null with a reason in error when the controller has no editor, the view refuses "HWND"
    // or attaching fails.
    static std::unique_ptr<Win32HostedEditor> open(Steinberg::Vst::IEditController* controller,
                                                   const std::string& title, std::string& error);
    // Closes the view if still open, then the window.
    ~Win32HostedEditor();
    Win32HostedEditor(const Win32HostedEditor&) = delete;
    Win32HostedEditor& operator=(const Win32HostedEditor&) = delete;

    // removed(), setFrame(null), release. Safe to call twice.
    void close();
    bool isOpen() const { return view != nullptr; }

    Win32HostWindow& window() { return *hostWindow; }
    HostPlugFrame& plugFrame() { return *frame; }
    Steinberg::IPlugView* plugView() const { return view.get(); }

  private:
    Win32HostedEditor() = default;

    std::unique_ptr<Win32HostWindow> hostWindow;
    std::unique_ptr<HostPlugFrame> frame;
    Steinberg::IPtr<Steinberg::IPlugView> view;
};
