#pragma once
// Internal: what a platform (X11 window, Win32 window, offscreen image) provides to a CFrame.
// Input comes back through CFrame's platform* entry points.
#include "vstgui/lib/cbuttonstate.h"
#include "vstgui/lib/crect.h"
#include "vstgui/lib/platformtype.h"
#include <memory>

namespace VSTGUI
{

class CFrame;
class ITimerHost;

class IPlatformFrame
{
  public:
    virtual ~IPlatformFrame() = default;
    // Window pixels.
    virtual bool setSize(const CRect& size) = 0;
    virtual void invalidRect(const CRect& rect) = 0;
    virtual void setCursor(CCursorType /*type*/) {}
    virtual PlatformType getPlatformType() const = 0;
    // The platform's own window (an X11 window id, an HWND), for hosts that need its handle;
    // nullptr without one.
    virtual void* getPlatformRepresentation() const { return nullptr; }
    // What fires the frame's timers; nullptr when nothing does (a host without a run loop).
    virtual ITimerHost* getTimerHost() { return nullptr; }
    // Device pixels per window pixel of the window's display (its DPI over 96 on Windows).
    virtual double getScaleFactor() const { return 1.0; }
    // The window takes the keyboard while a text edit or menu is open and gives it back after.
    virtual void takeKeyboardFocus(bool /*take*/) {}
};

// nullptr when the platform type is not available or the window cannot be made.
std::unique_ptr<IPlatformFrame> createPlatformFrame(CFrame* frame, const CRect& size, void* parent,
                                                    PlatformType type, IPlatformFrameConfig* config);

// One per platform file.
std::unique_ptr<IPlatformFrame> createOffscreenFrame(CFrame* frame, const CRect& size);
std::unique_ptr<IPlatformFrame> createX11Frame(CFrame* frame, const CRect& size, void* parent,
                                               IPlatformFrameConfig* config);
std::unique_ptr<IPlatformFrame> createWin32Frame(CFrame* frame, const CRect& size, void* parent);

} // namespace VSTGUI
