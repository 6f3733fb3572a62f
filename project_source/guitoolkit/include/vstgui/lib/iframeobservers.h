#pragma once
#include "cbuttonstate.h"
#include "cpoint.h"
#include "vstkeycode.h"

namespace VSTGUI
{

class CFrame;
class CView;

// Sees every mouse event of a frame before the views do.
class IMouseObserver
{
  public:
    virtual ~IMouseObserver() = default;
    // [main thread]
    virtual void onMouseEntered(CView* view, CFrame* frame) = 0;
    // [main thread]
    virtual void onMouseExited(CView* view, CFrame* frame) = 0;
    // [main thread] a handled result stops the event.
    virtual CMouseEventResult onMouseMoved(CFrame* /*frame*/, const CPoint& /*where*/,
                                           const CButtonState& /*buttons*/)
    {
        return kMouseEventNotHandled;
    }
    // [main thread] a handled result stops the event.
    virtual CMouseEventResult onMouseDown(CFrame* /*frame*/, const CPoint& /*where*/,
                                          const CButtonState& /*buttons*/)
    {
        return kMouseEventNotHandled;
    }
};

// Sees every key event of a frame first; a result other than -1 consumes it.
class IKeyboardHook
{
  public:
    virtual ~IKeyboardHook() = default;
    // [main thread]
    virtual int32_t onKeyDown(const VstKeyCode& code, CFrame* frame) = 0;
    // [main thread]
    virtual int32_t onKeyUp(const VstKeyCode& code, CFrame* frame) = 0;
};

// Told about every view that joins or leaves a frame's hierarchy.
class IViewAddedRemovedObserver
{
  public:
    virtual ~IViewAddedRemovedObserver() = default;
    // [main thread]
    virtual void onViewAdded(CFrame* frame, CView* view) = 0;
    // [main thread]
    virtual void onViewRemoved(CFrame* frame, CView* view) = 0;
};

// Told when the display scale of a frame's window changes (a move to another monitor, a new
// display setting).
class IScaleFactorChangedListener
{
  public:
    virtual ~IScaleFactorChangedListener() = default;
    // [main thread]
    virtual void onScaleFactorChanged(CFrame* frame, double newScaleFactor) = 0;
};

} // namespace VSTGUI
