/*
 * Implements a view that owns an ordered list of child views held by shared pointers; later
 * children are drawn on top. Children use coordinates relative to the container's top-left,
 * further mapped by the container's transform, and toChildCoordinates and localToFrame convert in
 * each direction. Drawing clips to each child in list order, while mouse and wheel events are
 * hit-tested from the topmost child down. mouseDownView records the child that accepted a press so
 * that moves and the release go to it, and mouseOverView tracks hover for entered and exited
 * calls. Attach and removal cascade to the children.
 */
#include "vstgui/lib/cviewcontainer.h"
#include "vstgui/lib/cdrawcontext.h"
#include "vstgui/lib/cframe.h"
#include <algorithm>

namespace VSTGUI
{

CViewContainer::CViewContainer(const CRect& size) : CView(size) {}

CViewContainer::~CViewContainer()
{
    // Children are released by the vector; detach them first so none points back at us.
    for (auto& child : children)
        if (child->isAttached())
            child->removed(this);
}

bool CViewContainer::addView(CView* view, CView* before)
{
    // Null and the container itself are rejected.
    if (!view || view == this)
        return false;
    auto pos = children.end();
    // If before is not a child, find_if returns end and the view is appended.
    if (before)
        pos =
            std::find_if(children.begin(), children.end(), [&](const auto& c) { return c.get() == before; });
    auto it = children.insert(pos, owned(view));
    // Only an attached container attaches the new child; otherwise the child is attached later
    // when the container's own attached runs.
    if (isAttached())
        (*it)->attached(this);
    (*it)->invalid();
    return true;
}

bool CViewContainer::removeView(CView* view, bool withForget)
{
    auto it = std::find_if(children.begin(), children.end(), [&](const auto& c) { return c.get() == view; });
    if (it == children.end())
        return false;
    // keep holds the view alive until the method returns, because erasing it from children may
    // drop the container's reference.
    SharedPointer<CView> keep = *it;
    view->invalid();
    // Clearing the tracked views stops later mouse events from reaching a removed child.
    if (mouseDownView == view)
        mouseDownView = nullptr;
    if (mouseOverView == view)
        mouseOverView = nullptr;
    children.erase(it);
    if (view->isAttached())
        view->removed(this);
    if (!withForget)
        view->remember(); // the caller keeps the reference the container held
    return true;
}

bool CViewContainer::removeAll(bool withForget)
{
    mouseDownView = nullptr;
    mouseOverView = nullptr;
    // Removing from the back each time avoids shifting the remaining elements.
    while (!children.empty())
        removeView(children.back().get(), withForget);
    return true;
}

CView* CViewContainer::getView(uint32_t index) const
{
    // An out-of-range index gives null rather than an error.
    return index < children.size() ? children[index].get() : nullptr;
}

bool CViewContainer::isChild(CView* view, bool deep) const
{
    for (const auto& c : children)
    {
        if (c.get() == view)
            return true;
        // With deep, the search goes depth-first into child containers in list order.
        if (deep)
            if (auto* cc = c->asViewContainer())
                if (cc->isChild(view, true))
                    return true;
    }
    return false;
}

bool CViewContainer::changeViewZOrder(CView* view, uint32_t newIndex)
{
    auto it = std::find_if(children.begin(), children.end(), [&](const auto& c) { return c.get() == view; });
    // newIndex counts positions after the view is taken out: with 3 children, index 2 puts it last
    // and 3 is rejected.
    if (it == children.end() || newIndex >= children.size())
        return false;
    SharedPointer<CView> keep = *it;
    children.erase(it);
    children.insert(children.begin() + newIndex, keep);
    view->invalid();
    return true;
}

void CViewContainer::forEachChild(const std::function<void(CView*)>& fn) const
{
    // A copy, so the callback may add or remove views.
    auto copy = children;
    for (auto& c : copy)
        fn(c.get());
}

CPoint& CViewContainer::toChildCoordinates(CPoint& point) const
{
    // Example: a container at left 100, top 50 with an identity transform maps the point (110, 60)
    // in its own coordinates to (10, 10) in child coordinates.
    point.offset(-size.left, -size.top);
    return transform.inverse().transform(point);
}

CView* CViewContainer::getViewAt(const CPoint& where, bool deep) const
{
    CPoint local(where);
    toChildCoordinates(local);
    // Reverse order, so the topmost (last drawn) child wins.
    for (auto it = children.rbegin(); it != children.rend(); ++it)
    {
        CView* v = it->get();
        if (!v->isVisible() || !v->getViewSize().pointInside(local))
            continue;
        // With deep, a hit inside a nested container returns its innermost hit child; if nothing
        // inside is hit, the nested container itself is returned.
        if (deep)
            if (auto* c = v->asViewContainer())
                if (auto* inner = c->getViewAt(local, true))
                    return inner;
        return v;
    }
    return nullptr;
}

void CViewContainer::setBackgroundColor(const CColor& color)
{
    backgroundColor = color;
    setDirty(true);
}

void CViewContainer::setBackgroundColorDrawStyle(CDrawStyle style)
{
    backgroundColorDrawStyle = style;
    setDirty(true);
}

void CViewContainer::setTransform(const CGraphicsTransform& t)
{
    if (transform == t)
        return;
    invalid();
    transform = t;
    invalid();
}

void CViewContainer::draw(CDrawContext* context)
{
    // draw is routed through drawRect with the full size, so a direct draw call paints the whole
    // container with its children.
    drawRect(context, size);
}

void CViewContainer::drawBackgroundRect(CDrawContext* context, const CRect&)
{
    // The background uses local coordinates because drawRect has already translated the context to
    // the container's top-left.
    const CRect local(0, 0, size.getWidth(), size.getHeight());
    if (getBackground())
    {
        getBackground()->draw(context, local, getBackgroundOffset());
        return;
    }
    // A transparent container without a bitmap draws nothing behind its children.
    if (getTransparency())
        return;
    context->setFillColor(backgroundColor);
    context->setFrameColor(backgroundColor);
    context->setLineWidth(1);
    context->drawRect(local, backgroundColorDrawStyle);
}

void CViewContainer::drawRect(CDrawContext* context, const CRect& updateRect)
{
    if (!isVisible())
        return;
    const float savedAlpha = context->getGlobalAlpha();
    context->setGlobalAlpha(savedAlpha * getAlphaValue());
    // The saved state is restored at the end, undoing the clip and translation for the caller;
    // alpha is restored separately.
    context->saveGlobalState();
    // Everything below is drawn in local coordinates: origin at our top-left.
    CDrawContext::Transform toLocal(*context, CGraphicsTransform().translate(size.left, size.top));
    CRect localUpdate(updateRect);
    localUpdate.offset(-size.left, -size.top);
    // Example: update rect (120,60,200,100) on a container at (100,50,180,90) is offset to
    // (20,10,100,50) and then bounded to (0,0,80,40), giving (20,10,80,40).
    localUpdate.bound(CRect(0, 0, size.getWidth(), size.getHeight()));
    CRect oldClip;
    context->getClipRect(oldClip);
    CRect clip(localUpdate);
    clip.bound(oldClip);
    context->setClipRect(clip);
    drawBackgroundRect(context, clip);
    {
        CDrawContext::Transform childTransform(*context, transform);
        CRect childUpdate(clip);
        // The update area goes back through the inverse transform so it can be compared with the
        // children's rects, which are in untransformed child coordinates.
        transform.inverse().transform(childUpdate);
        CRect parentClip;
        context->getClipRect(parentClip);
        auto copy = children;
        for (auto& child : copy)
        {
            if (!child->isVisible() || !child->checkUpdate(childUpdate))
                continue;
            CRect childClip(child->getViewSize());
            // Each child is clipped to its own rect within the container's clip. The clip is reset
            // to parentClip after each child, so every sibling starts from the same clip.
            childClip.bound(parentClip);
            if (childClip.isEmpty())
                continue;
            context->setClipRect(childClip);
            CRect r(childUpdate);
            r.bound(child->getViewSize());
            child->drawRect(context, r);
            context->setClipRect(parentClip);
        }
    }
    context->restoreGlobalState();
    context->setGlobalAlpha(savedAlpha);
    setDirty(false);
}

void CViewContainer::invalidChildRect(const CRect& rect)
{
    CRect r(rect);
    // Maps a child rect into the parent's space: apply the transform, move it by this container's
    // origin, then keep only what lies inside the container. For example, (10,10,30,30) in a
    // container at (100,50,150,80) becomes (110,60,130,80).
    transform.transform(r);
    r.offset(size.left, size.top);
    r.bound(size);
    if (!r.isEmpty())
        invalidRect(r);
}

void CViewContainer::invalidRect(const CRect& rect)
{
    CView::invalidRect(rect);
}

CMouseEventResult CViewContainer::onMouseDown(CPoint& where, const CButtonState& buttons)
{
    CPoint local(where);
    toChildCoordinates(local);
    auto copy = children;
    for (auto it = copy.rbegin(); it != copy.rend(); ++it)
    {
        CView* v = it->get();
        // Only visible, mouse-enabled children that pass their own hit test are offered the press,
        // topmost first.
        if (!v->isVisible() || !v->getMouseEnabled() || !v->hitTest(local, buttons))
            continue;
        // Each child gets its own copy of the point, since handlers take it by reference and may
        // change it.
        CPoint p(local);
        const CMouseEventResult result = v->onMouseDown(p, buttons);
        // A child that declines lets the press fall through to the child beneath.
        if (result == kMouseEventNotHandled || result == kMouseEventNotImplemented)
            continue;
        // Only a plain handled result captures the child for moves and the release; other results
        // are passed up without capture.
        if (result == kMouseEventHandled)
            mouseDownView = v;
        return result;
    }
    return kMouseEventNotHandled;
}

CMouseEventResult CViewContainer::onMouseUp(CPoint& where, const CButtonState& buttons)
{
    // A release with no captured child is not handled. The capture is cleared before the call, so
    // a re-entrant release finds none.
    if (!mouseDownView)
        return kMouseEventNotHandled;
    SharedPointer<CView> v = mouseDownView;
    mouseDownView = nullptr;
    CPoint local(where);
    toChildCoordinates(local);
    v->onMouseUp(local, buttons);
    return kMouseEventHandled;
}

CMouseEventResult CViewContainer::onMouseMoved(CPoint& where, const CButtonState& buttons)
{
    CPoint local(where);
    toChildCoordinates(local);
    // While a press is captured, moves go only to that child and hover tracking is skipped.
    if (mouseDownView)
    {
        SharedPointer<CView> v = mouseDownView;
        const CMouseEventResult result = v->onMouseMoved(local, buttons);
        if (result == kMouseMoveEventHandledButDontNeedMoreEvents || result == kMouseEventNotHandled ||
            result == kMouseEventNotImplemented)
        {
            // Capture ends only when the child says it needs no more move events; not handled or
            // not implemented keep it.
            if (result == kMouseMoveEventHandledButDontNeedMoreEvents)
                mouseDownView = nullptr;
        }
        return kMouseEventHandled;
    }
    // Hover: tell the view under the pointer and the one it left.
    CView* over = nullptr;
    for (auto it = children.rbegin(); it != children.rend(); ++it)
    {
        CView* v = it->get();
        if (v->isVisible() && v->getMouseEnabled() && v->hitTest(local, buttons))
        {
            over = v;
            break;
        }
    }
    // On a hover change, the old view is told it was exited before the new view is told it was
    // entered.
    if (over != mouseOverView)
    {
        if (mouseOverView)
        {
            SharedPointer<CView> old = mouseOverView;
            CPoint p(local);
            old->onMouseExited(p, buttons);
        }
        mouseOverView = over;
        if (over)
        {
            CPoint p(local);
            over->onMouseEntered(p, buttons);
        }
    }
    if (over)
    {
        SharedPointer<CView> keep = over;
        CPoint p(local);
        // The hovered child's move result is passed up unchanged.
        return over->onMouseMoved(p, buttons);
    }
    return kMouseEventNotHandled;
}

CMouseEventResult CViewContainer::onMouseCancel()
{
    if (!mouseDownView)
        return kMouseEventNotHandled;
    SharedPointer<CView> v = mouseDownView;
    mouseDownView = nullptr;
    return v->onMouseCancel();
}

CMouseEventResult CViewContainer::onMouseExited(CPoint& where, const CButtonState& buttons)
{
    // Leaving the container also ends hover on whichever child was under the pointer.
    if (mouseOverView)
    {
        SharedPointer<CView> old = mouseOverView;
        mouseOverView = nullptr;
        CPoint local(where);
        toChildCoordinates(local);
        old->onMouseExited(local, buttons);
    }
    return kMouseEventHandled;
}

bool CViewContainer::onWheel(const CPoint& where, const CMouseWheelAxis& axis, const float& distance,
                             const CButtonState& buttons)
{
    CPoint local(where);
    toChildCoordinates(local);
    auto copy = children;
    for (auto it = copy.rbegin(); it != copy.rend(); ++it)
    {
        CView* v = it->get();
        // The first child, from the topmost down, that is hit and returns true from onWheel
        // consumes the wheel event.
        if (v->isVisible() && v->getMouseEnabled() && v->hitTest(local, buttons) &&
            v->onWheel(local, axis, distance, buttons))
            return true;
    }
    return false;
}

bool CViewContainer::hitTest(const CPoint& where, const CButtonState&)
{
    return getMouseableArea().pointInside(where);
}

bool CViewContainer::attached(CView* parent)
{
    // Children are attached only if the container itself attached, so an already attached
    // container does not attach its children again.
    if (!CView::attached(parent))
        return false;
    auto copy = children;
    for (auto& c : copy)
        c->attached(this);
    return true;
}

bool CViewContainer::removed(CView* parent)
{
    if (!isAttached())
        return false;
    // The tracked views are cleared and the children detached before the container drops its own
    // parent and frame links.
    mouseDownView = nullptr;
    mouseOverView = nullptr;
    auto copy = children;
    for (auto& c : copy)
        c->removed(this);
    return CView::removed(parent);
}

CPoint& CViewContainer::localToFrame(CPoint& point) const
{
    // The inverse of toChildCoordinates: apply the transform, add this container's origin, then
    // continue up through the parent.
    transform.transform(point);
    point.offset(size.left, size.top);
    return CView::localToFrame(point);
}

CPoint& CViewContainer::frameToLocal(CPoint& point) const
{
    // The point is first brought down from the frame into this container's own coordinates, then
    // into child coordinates.
    CView::frameToLocal(point);
    return toChildCoordinates(point);
}

} // namespace VSTGUI
