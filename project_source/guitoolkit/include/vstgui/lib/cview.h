#pragma once
#include "cbitmap.h"
#include "cbuttonstate.h"
#include "crect.h"
#include "vstkeycode.h"
#include <string>

namespace VSTGUI
{

class CDrawContext;
class CFrame;
class CViewContainer;
class IController;

// Base of everything shown in a frame. A view's size is given in its parent's coordinates.
class CView : public CBaseObject
{
  public:
    explicit CView(const CRect& size);
    ~CView() override;

    // [main thread] paints the view; the base draws the background bitmap.
    virtual void draw(CDrawContext* context);
    // [main thread] paints the part of the view inside updateRect (parent coordinates).
    virtual void drawRect(CDrawContext* context, const CRect& updateRect);
    virtual bool checkUpdate(const CRect& updateRect) const { return updateRect.rectOverlap(size); }

    virtual void setDirty(bool state = true) { dirty = state; }
    virtual bool isDirty() const { return dirty; }
    // [main thread] asks the frame to repaint the given rectangle (parent coordinates).
    virtual void invalidRect(const CRect& rect);
    void invalid()
    {
        setDirty(false);
        invalidRect(size);
    }

    // Mouse and keyboard, [main thread]; `where` is in parent coordinates.
    virtual CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons);
    virtual CMouseEventResult onMouseUp(CPoint& where, const CButtonState& buttons);
    virtual CMouseEventResult onMouseMoved(CPoint& where, const CButtonState& buttons);
    virtual CMouseEventResult onMouseCancel() { return kMouseEventNotImplemented; }
    virtual CMouseEventResult onMouseEntered(CPoint& where, const CButtonState& buttons);
    virtual CMouseEventResult onMouseExited(CPoint& where, const CButtonState& buttons);
    // [main thread] distance > 0 for wheel up; returns whether the view used it.
    virtual bool onWheel(const CPoint& where, const CMouseWheelAxis& axis, const float& distance,
                         const CButtonState& buttons);
    // [main thread] returns 1 if the key was used, -1 otherwise.
    virtual int32_t onKeyDown(VstKeyCode& /*keyCode*/) { return -1; }
    virtual int32_t onKeyUp(VstKeyCode& /*keyCode*/) { return -1; }
    virtual bool hitTest(const CPoint& where, const CButtonState& buttons = CButtonState());

    // [main thread] hierarchy notifications from the parent container.
    virtual bool attached(CView* parent);
    virtual bool removed(CView* parent);
    bool isAttached() const { return parentView != nullptr; }
    CView* getParentView() const { return parentView; }
    CFrame* getFrame() const { return parentFrame; }
    virtual CViewContainer* asViewContainer() { return nullptr; }

    // [main thread] focus handling.
    virtual void takeFocus() {}
    virtual void looseFocus() {}
    void setWantsFocus(bool state) { wantsFocusFlag = state; }
    bool wantsFocus() const { return wantsFocusFlag; }

    virtual void setViewSize(const CRect& rect, bool invalidate = true);
    const CRect& getViewSize() const { return size; }
    CCoord getWidth() const { return size.getWidth(); }
    CCoord getHeight() const { return size.getHeight(); }
    virtual void setMouseableArea(const CRect& rect) { mouseableArea = rect; }
    const CRect& getMouseableArea() const { return mouseableArea; }
    CRect getVisibleViewSize() const;

    // Conversions between this view's parent coordinates and frame coordinates.
    virtual CPoint& localToFrame(CPoint& point) const;
    virtual CPoint& frameToLocal(CPoint& point) const;

    virtual void setTransparency(bool state) { transparent = state; }
    bool getTransparency() const { return transparent; }
    virtual void setAlphaValue(float alpha);
    float getAlphaValue() const { return alphaValue; }
    virtual void setVisible(bool state);
    bool isVisible() const { return visible && alphaValue > 0.f; }
    virtual void setMouseEnabled(bool state) { mouseEnabled = state; }
    bool getMouseEnabled() const { return mouseEnabled; }
    virtual void setBackground(CBitmap* background);
    CBitmap* getBackground() const { return background; }
    CBitmap* getDrawBackground() const { return background; }
    void setBackgroundOffset(const CPoint& p) { backgroundOffset = p; }
    const CPoint& getBackgroundOffset() const { return backgroundOffset; }

    void setTooltipText(UTF8StringPtr text) { tooltip = text ? text : ""; }
    const std::string& getTooltipText() const { return tooltip; }

    // The sub-controller created for this view's scope; deleted (or released) with the view.
    void setViewController(IController* controller);
    IController* getViewController() const { return viewController; }

    // [main thread] a copy of the view for views that support copying; nullptr otherwise.
    virtual CView* newCopy() const { return nullptr; }

    // [main thread] periodic work for views that ask for it.
    virtual void onIdle() {}
    void setWantsIdle(bool state) { wantsIdleFlag = state; }
    bool wantsIdle() const { return wantsIdleFlag; }

  protected:
    // The container this view sits in (nullptr for a frame or a detached view).
    CViewContainer* getParentContainer() const;

    CRect size;
    CRect mouseableArea;

  private:
    CView* parentView{nullptr};
    CFrame* parentFrame{nullptr};
    CBitmap* background{nullptr};
    CPoint backgroundOffset;
    IController* viewController{nullptr};
    std::string tooltip;
    float alphaValue{1.f};
    bool dirty{false};
    bool transparent{false};
    bool visible{true};
    bool mouseEnabled{true};
    bool wantsFocusFlag{false};
    bool wantsIdleFlag{false};
};

} // namespace VSTGUI
