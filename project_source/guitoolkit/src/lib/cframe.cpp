/*
 * Top-level view container that binds the views to a platform window: open creates the platform
 * frame and attaches the views, and close and the destructor take them down in order. Platform
 * events enter through the platform methods and go first to registered keyboard hooks or mouse
 * observers. Next comes the modal view, which takes every mouse, wheel and key event while it is
 * set, then the focus view or the child views. The frame tracks the modal, focus and hover views
 * and clears each one when that view leaves. idle repaints dirty views.
 */
#include "vstgui/lib/cframe.h"
#include "../platform/iplatformframe.h"
#include "../platform/platformaccess.h"
#include "timerhost.h"
#include "tooltipsupport.h"
#include "vstgui/lib/cdrawcontext.h"
#include "vstgui/lib/cvstguitimer.h"
#include <algorithm>

namespace VSTGUI
{

CFrame::CFrame(const CRect& size, VSTGUIEditorInterface* editor) : CViewContainer(size), editor(editor) {}

CFrame::~CFrame()
{
    // Dropping the last reference also closes: views leave (observers hear it), window goes.
    inClose = true;
    tooltips.reset();
    // CViewContainer::removeAll is called directly, skipping CFrame::removeAll's setModalView; the
    // modal view, being a child, is removed with the rest.
    CViewContainer::removeAll(true);
    if (isAttached())
        CView::removed(this);
    unscheduleTimers();
    platformFrame.reset();
    // Each timer still in the list is told after the window is gone.
    for (CVSTGUITimer* timer : timers)
        timer->frameDestroyed();
}

bool CFrame::open(void* parent, PlatformType type, IPlatformFrameConfig* config)
{
    // A frame opens only once until close resets the platform frame.
    if (platformFrame)
        return false;
    platformFrame = createPlatformFrame(this, size, parent, type, config);
    if (!platformFrame)
        return false;
    scaleFactor = platformFrame->getScaleFactor();
    // The frame is its own parent, so its children count as attached from now on.
    attached(this);
    // Timers started before the frame had an event loop begin to run now.
    const std::vector<CVSTGUITimer*> waiting(timers);
    for (CVSTGUITimer* timer : waiting)
        timer->schedule();
    invalid();
    return true;
}

void CFrame::close()
{
    if (inClose)
        return;
    // Guards against re-entry while the views and the window are being taken down.
    inClose = true;
    tooltips.reset();
    // The modal view goes first, giving the keyboard back to the host, before the other children
    // are removed.
    setModalView(nullptr);
    CViewContainer::removeAll(true);
    if (isAttached())
        CView::removed(this);
    unscheduleTimers();
    platformFrame.reset();
    // Cleared before forget, which drops a reference and may destroy the frame, so nothing after
    // it touches members.
    inClose = false;
    forget();
}

void* CFrame::getPlatformWindow() const
{
    return platformFrame ? platformFrame->getPlatformRepresentation() : nullptr;
}

bool CFrame::firesTimers() const
{
    return PlatformAccess::timerHost(*this) != nullptr;
}

void CFrame::timerJoined(CVSTGUITimer* timer)
{
    // A timer is listed only once, however often it joins.
    if (std::find(timers.begin(), timers.end(), timer) == timers.end())
        timers.push_back(timer);
}

void CFrame::timerLeft(CVSTGUITimer* timer)
{
    timers.erase(std::remove(timers.begin(), timers.end(), timer), timers.end());
}

// Nothing of this frame stays registered with an event loop once its window is gone.
void CFrame::unscheduleTimers()
{
    if (ITimerHost* host = PlatformAccess::timerHost(*this))
        for (CVSTGUITimer* timer : timers)
            host->removeTimer(timer);
}

void CFrame::idle()
{
    // Views marked dirty are repainted now; views that asked for idle time get it. The lists are
    // kept between ticks, so a running editor's tick allocates nothing; they are taken out while in
    // use, so an idle call from inside a view's idle work gets lists of its own.
    std::vector<CView*> all;
    std::vector<SharedPointer<CView>> keep;
    all.swap(idleViews);
    keep.swap(idleKeep);
    // The list taken over still holds the last tick's pointers; clear empties it but keeps its
    // capacity.
    all.clear();
    getChildViewsOfType<CView>(all, true);
    // Strong references keep every view alive through the loop, even if another view's idle work
    // removes it; the isAttached checks skip views removed meanwhile.
    keep.assign(all.begin(), all.end());
    for (auto& v : keep)
    {
        if (v->isDirty() && v->isAttached())
            v->invalid();
        if (v->wantsIdle() && v->isAttached())
            v->onIdle();
    }
    // References are released before the lists are put back, so no view is held between ticks.
    keep.clear();
    all.swap(idleViews);
    keep.swap(idleKeep);
}

bool CFrame::setSize(CCoord width, CCoord height)
{
    if (!(width >= 0) || !(height >= 0)) // also refuses NaN
        return false;
    // The top-left corner stays where it is; only the width and height change.
    setViewSize(CRect(size.left, size.top, size.left + width, size.top + height));
    return true;
}

void CFrame::setViewSize(const CRect& rect, bool invalidate)
{
    CRect r(rect);
    // normalize swaps inverted edges, so the platform frame never gets a negative size.
    r.normalize();
    // The container is resized without invalidation, so the whole frame is invalidated once at the
    // end.
    CViewContainer::setViewSize(r, false);
    if (platformFrame)
        platformFrame->setSize(r);
    if (invalidate)
        invalid();
}

void CFrame::setZoom(double zoomFactor)
{
    // Zero, negative and NaN factors are ignored; otherwise the transform is replaced by a uniform
    // scale.
    if (zoomFactor > 0.)
        setTransform(CGraphicsTransform().scale(zoomFactor, zoomFactor));
}

double CFrame::getZoom() const
{
    // Reports the transform's horizontal scale, which is the zoom when setZoom set it.
    return getTransform().m11;
}

CPoint& CFrame::localToFrame(CPoint& point) const
{
    return getTransform().transform(point);
}

CPoint& CFrame::frameToLocal(CPoint& point) const
{
    // Maps frame points into view coordinates through the inverse transform; events for the modal
    // view are converted this way.
    return getTransform().inverse().transform(point);
}

bool CFrame::setModalView(CView* view)
{
    if (view == modalView)
        return true;
    if (modalView)
    {
        SharedPointer<CView> old = modalView;
        // modalView is cleared before the removal, so a re-entrant setModalView(nullptr) from the
        // old view's removal returns at once; old keeps the view alive until it is gone.
        modalView = nullptr;
        if (isChild(old))
            CViewContainer::removeView(old, true);
    }
    if (view)
    {
        if (!isChild(view))
            addView(view);
        modalView = view;
        if (tooltips)
            tooltips->hide();
        // A drag in progress on another view stops receiving events once a modal view takes over.
        setMouseDownView(nullptr);
    }
    // Keys belong to the host except while the user types into a text edit or picks from a menu.
    if (platformFrame)
        platformFrame->takeKeyboardFocus(modalView != nullptr);
    return true;
}

void CFrame::setFocusView(CView* view)
{
    if (view == focusView)
        return;
    // old holds the view while it loses focus. looseFocus runs before the new view's takeFocus,
    // and both views are invalidated so their focus state is redrawn.
    SharedPointer<CView> old = focusView;
    focusView = view;
    if (old)
    {
        old->looseFocus();
        old->invalid();
    }
    if (view)
    {
        view->takeFocus();
        view->invalid();
    }
}

bool CFrame::advanceNextFocusView(CView* oldFocus, bool reverse)
{
    std::vector<CView*> all;
    getChildViewsOfType<CView>(all, true);
    std::vector<CView*> candidates;
    for (auto* v : all)
        if (v->wantsFocus() && v->isVisible() && v->getMouseEnabled())
            candidates.push_back(v);
    if (candidates.empty())
        return false;
    auto it = std::find(candidates.begin(), candidates.end(), oldFocus);
    size_t index = 0;
    if (it != candidates.end())
    {
        const size_t cur = static_cast<size_t>(it - candidates.begin());
        // Wraps at both ends: with three candidates and the current one at 0, reverse gives (0 + 3
        // - 1) % 3 = 2. When the old view is not a candidate, forward starts at the first and
        // reverse at the last.
        index = reverse ? (cur + candidates.size() - 1) % candidates.size() : (cur + 1) % candidates.size();
    }
    else if (reverse)
        index = candidates.size() - 1;
    setFocusView(candidates[index]);
    return true;
}

template <class T> static void addUnique(std::vector<T*>& list, T* item)
{
    // Null items and items already present are not added.
    if (item && std::find(list.begin(), list.end(), item) == list.end())
        list.push_back(item);
}

template <class T> static void removeItem(std::vector<T*>& list, T* item)
{
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

void CFrame::registerMouseObserver(IMouseObserver* o)
{
    addUnique(mouseObservers, o);
}
void CFrame::unregisterMouseObserver(IMouseObserver* o)
{
    removeItem(mouseObservers, o);
}
void CFrame::registerKeyboardHook(IKeyboardHook* h)
{
    addUnique(keyboardHooks, h);
}
void CFrame::unregisterKeyboardHook(IKeyboardHook* h)
{
    removeItem(keyboardHooks, h);
}
void CFrame::registerViewAddedRemovedObserver(IViewAddedRemovedObserver* o)
{
    addUnique(viewObservers, o);
}
void CFrame::unregisterViewAddedRemovedObserver(IViewAddedRemovedObserver* o)
{
    removeItem(viewObservers, o);
}
void CFrame::registerScaleFactorChangedListener(IScaleFactorChangedListener* l)
{
    addUnique(scaleFactorListeners, l);
}
void CFrame::unregisterScaleFactorChangedListener(IScaleFactorChangedListener* l)
{
    removeItem(scaleFactorListeners, l);
}

void CFrame::platformScaleFactorChanged(double factor)
{
    // Non-positive, NaN and unchanged factors are ignored.
    if (!(factor > 0.) || factor == scaleFactor)
        return;
    scaleFactor = factor;
    SharedPointer<CFrame> keepFrame(this);
    // Listeners are called from a copy so one can unregister during the call; keepFrame holds the
    // frame if a listener drops its reference.
    auto listeners = scaleFactorListeners;
    for (auto* l : listeners)
        l->onScaleFactorChanged(this, factor);
}

void CFrame::onViewAdded(CView* view)
{
    if (view == this)
        return;
    // Observers are called from a copy so they can unregister while being notified.
    auto copy = viewObservers;
    for (auto* o : copy)
        o->onViewAdded(this, view);
}

void CFrame::clearViewReferences(CView* view)
{
    // No pointer to a view that has left is kept; a leaving modal view also gives the keyboard
    // back to the host.
    if (view == modalView)
    {
        modalView = nullptr;
        if (platformFrame)
            platformFrame->takeKeyboardFocus(false);
    }
    if (view == focusView)
        focusView = nullptr;
    if (view == hoverView)
        hoverView = nullptr;
    if (tooltips)
        tooltips->viewRemoved(view);
}

void CFrame::onViewRemoved(CView* view)
{
    if (view == this)
        return;
    clearViewReferences(view);
    auto copy = viewObservers;
    for (auto* o : copy)
        o->onViewRemoved(this, view);
}

bool CFrame::removeView(CView* view, bool withForget)
{
    // References are cleared before the container removes and possibly releases the view.
    clearViewReferences(view);
    return CViewContainer::removeView(view, withForget);
}

bool CFrame::removeAll(bool withForget)
{
    // The modal view is removed through setModalView first, so the keyboard goes back to the host.
    setModalView(nullptr);
    return CViewContainer::removeAll(withForget);
}

void CFrame::enableTooltips(bool state, uint32_t delayMs)
{
    if (!state)
        tooltips.reset();
    else
        tooltips = std::make_unique<TooltipSupport>(this, delayMs);
}

const std::string& CFrame::getVisibleTooltip() const
{
    // A static empty string gives a reference that stays valid while tooltips are off.
    static const std::string empty;
    return tooltips ? tooltips->getVisibleText() : empty;
}

void CFrame::setCursor(CCursorType type)
{
    if (platformFrame)
        platformFrame->setCursor(type);
}

void CFrame::invalidRect(const CRect& rect)
{
    CRect r(rect);
    // Cut to the frame's rectangle; an empty result, or a frame with no window, requests no
    // repaint.
    r.bound(size);
    if (platformFrame && !r.isEmpty())
        platformFrame->invalidRect(r);
}

void CFrame::draw(CDrawContext* context)
{
    drawRect(context, size);
}

void CFrame::drawRect(CDrawContext* context, const CRect& updateRect)
{
    CViewContainer::drawRect(context, updateRect);
    // Tooltips are drawn after the child views, so they lie on top.
    if (tooltips)
        tooltips->draw(context);
}

void CFrame::platformDrawRect(CDrawContext* context, const CRect& rect)
{
    if (context)
        drawRect(context, rect);
}

CView* CFrame::viewUnder(const CPoint& frameWhere) const
{
    return getViewAt(frameWhere, true);
}

void CFrame::updateMouseOver(const CPoint& where, const CButtonState&)
{
    CView* over = viewUnder(where);
    if (over != hoverView)
    {
        auto copy = mouseObservers;
        // Observers hear the exit from the old view before the entry into the new one, with
        // hoverView updated between the two.
        if (hoverView)
            for (auto* o : copy)
                o->onMouseExited(hoverView, this);
        hoverView = over;
        if (over)
            for (auto* o : copy)
                o->onMouseEntered(over, this);
    }
    if (tooltips)
        tooltips->onMouseMoved(over, where);
}

CMouseEventResult CFrame::onMouseDown(CPoint& where, const CButtonState& buttons)
{
    return platformOnMouseDown(where, buttons);
}

CMouseEventResult CFrame::onMouseUp(CPoint& where, const CButtonState& buttons)
{
    return platformOnMouseUp(where, buttons);
}

CMouseEventResult CFrame::onMouseMoved(CPoint& where, const CButtonState& buttons)
{
    return platformOnMouseMoved(where, buttons);
}

CMouseEventResult CFrame::platformOnMouseDown(CPoint& where, const CButtonState& buttons)
{
    SharedPointer<CFrame> keepFrame(this);
    mouseLocation = where;
    mouseButtons = buttons;
    if (tooltips)
        tooltips->hide();
    // While a modal view is set, every click goes to it in its local coordinates and is reported
    // handled, so no view behind it reacts.
    if (modalView)
    {
        SharedPointer<CView> modal = modalView;
        CPoint p(where);
        frameToLocal(p);
        const auto result = modal->onMouseDown(p, buttons);
        // The modal view becomes the mouse-down view only if it handled the press and is still
        // modal afterwards; a press that closed it leaves no target.
        if (result == kMouseEventHandled && modalView == modal)
            setMouseDownView(modal);
        return kMouseEventHandled;
    }
    auto observers = mouseObservers;
    // An observer that handles the press stops it before focus changes and before the children see
    // it.
    for (auto* o : observers)
        if (o->onMouseDown(this, where, buttons) == kMouseEventHandled)
            return kMouseEventHandled;
    if (CView* target = viewUnder(where))
    {
        // A click on a view that wants focus focuses it, a click on any other view clears focus,
        // and a click where there is no view keeps focus.
        if (target->wantsFocus())
            setFocusView(target);
        else if (focusView && focusView != target)
            setFocusView(nullptr);
    }
    return CViewContainer::onMouseDown(where, buttons);
}

CMouseEventResult CFrame::platformOnMouseMoved(CPoint& where, const CButtonState& buttons)
{
    SharedPointer<CFrame> keepFrame(this);
    mouseLocation = where;
    mouseButtons = buttons;
    // Observers come before the modal view here, unlike in a mouse down.
    auto observers = mouseObservers;
    for (auto* o : observers)
        if (o->onMouseMoved(this, where, buttons) == kMouseEventHandled)
            return kMouseEventHandled;
    if (modalView)
    {
        SharedPointer<CView> modal = modalView;
        CPoint p(where);
        frameToLocal(p);
        return modal->onMouseMoved(p, buttons);
    }
    // Hover stays fixed while a view holds the mouse during a drag.
    if (!getMouseDownView())
        updateMouseOver(where, buttons);
    return CViewContainer::onMouseMoved(where, buttons);
}

CMouseEventResult CFrame::platformOnMouseUp(CPoint& where, const CButtonState& buttons)
{
    SharedPointer<CFrame> keepFrame(this);
    mouseLocation = where;
    // Buttons are recorded as released before dispatch, so a later mouse cancel finds nothing to
    // undo.
    mouseButtons = 0;
    if (modalView)
    {
        SharedPointer<CView> modal = modalView;
        // The mouse-down view is cleared before the modal view gets the release.
        setMouseDownView(nullptr);
        CPoint p(where);
        frameToLocal(p);
        return modal->onMouseUp(p, buttons);
    }
    const auto result = CViewContainer::onMouseUp(where, buttons);
    // Hover is updated after the release because it stayed fixed during the drag.
    updateMouseOver(where, 0);
    return result;
}

void CFrame::platformOnMouseCancel()
{
    // Nothing is pending when no button was recorded as pressed.
    if (mouseButtons.getButtonState() == 0)
        return;
    SharedPointer<CFrame> keepFrame(this);
    if (modalView)
    {
        // An open menu or text edit stays open; no entry is picked by a release nobody made.
        mouseButtons = 0;
        setMouseDownView(nullptr);
        return;
    }
    CPoint where(mouseLocation);
    // Synthesizes a release at the last known position with the recorded buttons, so the pressed
    // view ends its drag.
    platformOnMouseUp(where, mouseButtons);
}

CMouseEventResult CFrame::platformOnMouseExited(CPoint& where, const CButtonState& buttons)
{
    SharedPointer<CFrame> keepFrame(this);
    if (tooltips)
        tooltips->onMouseMoved(nullptr, where);
    if (hoverView)
    {
        auto copy = mouseObservers;
        CView* old = hoverView;
        // Cleared before the observers run, so none of them sees the old view as still hovered.
        hoverView = nullptr;
        for (auto* o : copy)
            o->onMouseExited(old, this);
    }
    return CViewContainer::onMouseExited(where, buttons);
}

bool CFrame::platformOnMouseWheel(const CPoint& where, const CMouseWheelAxis& axis, float distance,
                                  const CButtonState& buttons)
{
    SharedPointer<CFrame> keepFrame(this);
    if (tooltips)
        tooltips->hide();
    if (modalView)
    {
        SharedPointer<CView> modal = modalView;
        CPoint p(where);
        frameToLocal(p);
        // Only the modal view gets the wheel; views behind it do not scroll.
        return modal->onWheel(p, axis, distance, buttons);
    }
    return CViewContainer::onWheel(where, axis, distance, buttons);
}

int32_t CFrame::onKeyDown(VstKeyCode& keyCode)
{
    SharedPointer<CFrame> keepFrame(this);
    auto hooks = keyboardHooks;
    // A hook that returns anything but -1 consumes the key before any view sees it.
    for (auto* h : hooks)
        if (h->onKeyDown(keyCode, this) != -1)
            return 1;
    if (modalView)
    {
        SharedPointer<CView> modal = modalView;
        // The modal view's result is ignored; every key is consumed while it is set.
        modal->onKeyDown(keyCode);
        return 1;
    }
    if (focusView)
    {
        SharedPointer<CView> focus = focusView;
        // The focus view declines a key by returning -1, which lets Tab move the focus.
        if (focus->onKeyDown(keyCode) != -1)
            return 1;
    }
    if (keyCode.virt == VKEY_TAB)
        return advanceNextFocusView(focusView, (keyCode.modifier & MODIFIER_SHIFT) != 0) ? 1 : -1;
    return -1;
}

int32_t CFrame::onKeyUp(VstKeyCode& keyCode)
{
    SharedPointer<CFrame> keepFrame(this);
    auto hooks = keyboardHooks;
    for (auto* h : hooks)
        if (h->onKeyUp(keyCode, this) != -1)
            return 1;
    if (modalView)
    {
        SharedPointer<CView> modal = modalView;
        modal->onKeyUp(keyCode);
        return 1;
    }
    if (focusView)
    {
        SharedPointer<CView> focus = focusView;
        // Key releases skip the Tab handling, and the focus view's result is passed back
        // unchanged.
        return focus->onKeyUp(keyCode);
    }
    return -1;
}

bool CFrame::platformOnKeyDown(VstKeyCode& keyCode)
{
    // True means the frame consumed the key; false leaves it to the host.
    return onKeyDown(keyCode) != -1;
}

bool CFrame::platformOnKeyUp(VstKeyCode& keyCode)
{
    return onKeyUp(keyCode) != -1;
}

} // namespace VSTGUI
