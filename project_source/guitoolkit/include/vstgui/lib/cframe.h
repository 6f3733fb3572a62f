#pragma once
#include "cviewcontainer.h"
#include "iframeobservers.h"
#include "platformtype.h"
#include "vstguieditorinterface.h"
#include <memory>
#include <vector>

namespace VSTGUI
{

class CVSTGUITimer;
class IPlatformFrame;
class TooltipSupport;

// The root of a view hierarchy, living in a platform window (or offscreen). It turns the
// platform's input into view events, keeps focus and a modal view, and applies the zoom.
class CFrame : public CViewContainer
{
  public:
    CFrame(const CRect& size, VSTGUIEditorInterface* editor);

    // [main thread] creates the platform window inside `parent` (an X11 window id on Linux;
    // nullptr for kOffscreen). Returns false and stays closed if that fails. For
    // kX11EmbedWindowID, `config` may be an X11::FrameConfig naming the host's run loop (or
    // the IPlugFrame offering it); the frame's timers and input run there.
    bool open(void* parent, PlatformType type = PlatformType::kDefaultNative,
              IPlatformFrameConfig* config = nullptr);
    // [main thread] removes every view, takes every timer of this frame off its event loop,
    // closes the platform window and drops the creator's reference.
    void close();
    bool isOpen() const { return platformFrame != nullptr; }
    // The platform window the frame opened inside its parent (an X11 window id); nullptr while
    // closed or offscreen.
    void* getPlatformWindow() const;
    // Whether an event loop fires this frame's timers (CVSTGUITimer::setFrame): false while closed
    // or when the host offers none.
    bool firesTimers() const;
    VSTGUIEditorInterface* getEditor() const { return editor; }

    // [main thread] invalidates views marked dirty and gives idle time to the views that want it.
    void idle();
    bool setSize(CCoord width, CCoord height);
    void setViewSize(const CRect& rect, bool invalidate = true) override;
    void setZoom(double zoomFactor);
    double getZoom() const;

    // A modal view receives all mouse and key input until it is removed (pop-up menus,
    // in-place text editing). Only one at a time; setting one replaces the previous.
    bool setModalView(CView* view);
    CView* getModalView() const { return modalView; }

    void setFocusView(CView* view);
    CView* getFocusView() const { return focusView; }
    bool advanceNextFocusView(CView* oldFocus, bool reverse = false);
    void setFocusDrawingEnabled(bool state) { focusDrawing = state; }
    bool focusDrawingEnabled() const { return focusDrawing; }

    void registerMouseObserver(IMouseObserver* observer);
    void unregisterMouseObserver(IMouseObserver* observer);
    void registerKeyboardHook(IKeyboardHook* hook);
    void unregisterKeyboardHook(IKeyboardHook* hook);
    void registerViewAddedRemovedObserver(IViewAddedRemovedObserver* observer);
    void unregisterViewAddedRemovedObserver(IViewAddedRemovedObserver* observer);
    void registerScaleFactorChangedListener(IScaleFactorChangedListener* listener);
    void unregisterScaleFactorChangedListener(IScaleFactorChangedListener* listener);
    // The display scale of the window (1 offscreen and where the platform has none).
    double getScaleFactor() const { return scaleFactor; }
    // Called by views as they join and leave the hierarchy.
    void onViewAdded(CView* view);
    void onViewRemoved(CView* view);

    // Shows a view's tooltip text after the mouse rested on it for delayMs.
    void enableTooltips(bool state, uint32_t delayMs = 1000);
    bool tooltipsEnabled() const { return tooltips != nullptr; }
    // The tooltip currently shown, empty when none.
    const std::string& getVisibleTooltip() const;

    void setCursor(CCursorType type);
    CPoint getCurrentMouseLocation() const { return mouseLocation; }
    CButtonState getCurrentMouseButtons() const { return mouseButtons; }

    void invalidRect(const CRect& rect) override;
    void draw(CDrawContext* context) override;
    void drawRect(CDrawContext* context, const CRect& updateRect) override;
    CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseUp(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseMoved(CPoint& where, const CButtonState& buttons) override;
    int32_t onKeyDown(VstKeyCode& keyCode) override;
    int32_t onKeyUp(VstKeyCode& keyCode) override;
    bool removeView(CView* view, bool withForget = true) override;
    bool removeAll(bool withForget = true) override;
    // Frame coordinates are window pixels: the children's coordinates after the zoom.
    CPoint& localToFrame(CPoint& point) const override;
    CPoint& frameToLocal(CPoint& point) const override;

    // Entry points for the platform layer (and for tests that inject input); points are in
    // window pixels.
    void platformDrawRect(CDrawContext* context, const CRect& rect);
    CMouseEventResult platformOnMouseDown(CPoint& where, const CButtonState& buttons);
    CMouseEventResult platformOnMouseMoved(CPoint& where, const CButtonState& buttons);
    CMouseEventResult platformOnMouseUp(CPoint& where, const CButtonState& buttons);
    CMouseEventResult platformOnMouseExited(CPoint& where, const CButtonState& buttons);
    bool platformOnMouseWheel(const CPoint& where, const CMouseWheelAxis& axis, float distance,
                              const CButtonState& buttons);
    bool platformOnKeyDown(VstKeyCode& keyCode);
    bool platformOnKeyUp(VstKeyCode& keyCode);
    void platformOnActivate(bool state) { active = state; }
    // The window lost the mouse in the middle of a gesture (another window took the capture, a
    // task switch): the gesture ends as a mouse-up at the last position would end it.
    void platformOnMouseCancel();
    void platformScaleFactorChanged(double factor);
    bool isActive() const { return active; }

  protected:
    ~CFrame() override;

  private:
    friend class CVSTGUITimer;
    friend class PlatformAccess;
    void timerJoined(CVSTGUITimer* timer);
    void timerLeft(CVSTGUITimer* timer);
    void unscheduleTimers();

    void updateMouseOver(const CPoint& where, const CButtonState& buttons);
    CView* viewUnder(const CPoint& frameWhere) const;
    void clearViewReferences(CView* view);

    VSTGUIEditorInterface* editor;
    std::unique_ptr<IPlatformFrame> platformFrame;
    std::unique_ptr<TooltipSupport> tooltips;
    std::vector<IMouseObserver*> mouseObservers;
    std::vector<IKeyboardHook*> keyboardHooks;
    std::vector<IViewAddedRemovedObserver*> viewObservers;
    std::vector<IScaleFactorChangedListener*> scaleFactorListeners;
    std::vector<CVSTGUITimer*> timers; // not owned; each one removes itself when destroyed

    // idle()'s lists, kept between ticks for their capacity (empty in between).
    std::vector<CView*> idleViews;
    std::vector<SharedPointer<CView>> idleKeep;
    CView* modalView{nullptr};
    CView* focusView{nullptr};
    CView* hoverView{nullptr};
    CPoint mouseLocation;
    CButtonState mouseButtons;
    double scaleFactor{1.0};
    bool focusDrawing{false};
    bool active{true};
    bool inClose{false};
};

} // namespace VSTGUI
