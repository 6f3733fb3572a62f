/*
 * Implements the base view: a rectangle in its parent's coordinates with a separate mouseable
 * area, an optional background bitmap, alpha, visibility and an owned controller. Drawing goes
 * through drawRect, which scales the context's global alpha, calls draw and then restores it.
 * Invalidation and coordinate conversion are forwarded to the parent container. attached and
 * removed link the view to its parent and frame and notify the frame. The mouse handlers here
 * report not implemented, and onWheel returns false, so containers pass events on to other views.
 */
#include "vstgui/lib/cview.h"
#include "vstgui/lib/cdrawcontext.h"
#include "vstgui/lib/cframe.h"
#include "vstgui/lib/cviewcontainer.h"
#include "vstgui/uidescription/icontroller.h"

namespace VSTGUI
{

CView::CView(const CRect& size) : size(size), mouseableArea(size) {}

CView::~CView()
{
    if (background)
        background->forget();
    // Passing null releases the current controller through the same path as replacing it.
    setViewController(nullptr);
}

void CView::setViewController(IController* controller)
{
    if (viewController == controller)
        return;
    // A reference-counted controller is released, a plain one deleted.
    if (auto* ref = dynamic_cast<IReference*>(viewController))
        ref->forget();
    else
        delete viewController;
    viewController = controller;
}

void CView::draw(CDrawContext* context)
{
    if (background)
        background->draw(context, size, backgroundOffset);
    setDirty(false);
}

void CView::drawRect(CDrawContext* context, const CRect&)
{
    if (!isVisible())
        return;
    // Alpha multiplies into what the parent set: a parent at 0.5 and a view at 0.5 draw at 0.25.
    // Restoring it afterwards leaves siblings unaffected.
    const float savedAlpha = context->getGlobalAlpha();
    context->setGlobalAlpha(savedAlpha * alphaValue);
    draw(context);
    context->setGlobalAlpha(savedAlpha);
}

CViewContainer* CView::getParentContainer() const
{
    // A parent equal to this view yields no container, which ends the upward walks in invalidRect,
    // localToFrame and frameToLocal.
    return parentView && parentView != this ? parentView->asViewContainer() : nullptr;
}

void CView::invalidRect(const CRect& rect)
{
    if (!isVisible())
        return;
    if (auto* container = getParentContainer())
        container->invalidChildRect(rect);
}

CMouseEventResult CView::onMouseDown(CPoint&, const CButtonState&)
{
    return kMouseEventNotImplemented;
}

CMouseEventResult CView::onMouseUp(CPoint&, const CButtonState&)
{
    return kMouseEventNotImplemented;
}

CMouseEventResult CView::onMouseMoved(CPoint&, const CButtonState&)
{
    return kMouseEventNotImplemented;
}

CMouseEventResult CView::onMouseEntered(CPoint&, const CButtonState&)
{
    return kMouseEventNotImplemented;
}

CMouseEventResult CView::onMouseExited(CPoint&, const CButtonState&)
{
    return kMouseEventNotImplemented;
}

bool CView::onWheel(const CPoint&, const CMouseWheelAxis&, const float&, const CButtonState&)
{
    return false;
}

bool CView::hitTest(const CPoint& where, const CButtonState&)
{
    return mouseableArea.pointInside(where);
}

bool CView::attached(CView* parent)
{
    // Attaching an already attached view fails; it must be removed first.
    if (parentView)
        return false;
    parentView = parent;
    parentFrame = parent ? parent->getFrame() : nullptr;
    // When the parent has no frame of its own, the parent itself may be the frame.
    if (!parentFrame)
        parentFrame = dynamic_cast<CFrame*>(parent);
    if (parentFrame)
        parentFrame->onViewAdded(this);
    return true;
}

bool CView::removed(CView*)
{
    if (!parentView)
        return false;
    if (parentFrame)
        parentFrame->onViewRemoved(this);
    parentView = nullptr;
    parentFrame = nullptr;
    return true;
}

void CView::setViewSize(const CRect& rect, bool invalidate)
{
    if (size == rect)
        return;
    // Invalidating before and after the change repaints both the old and the new location.
    if (invalidate)
        invalid();
    // The mouseable area follows the view unless it was set to something else.
    if (mouseableArea == size)
        mouseableArea = rect;
    else
        mouseableArea.offset(rect.left - size.left, rect.top - size.top);
    size = rect;
    if (invalidate)
        invalid();
}

CRect CView::getVisibleViewSize() const
{
    CRect r(size);
    if (auto* c = getParentContainer())
    {
        CRect parentVisible = c->getVisibleViewSize();
        CPoint origin = c->getViewSize().getTopLeft();
        parentVisible.offset(-origin.x, -origin.y);
        // The parent's visible rect is brought into this view's coordinate space (moved to the
        // parent's origin, then through the inverse of the parent's child transform) before this
        // view's size is clipped to it.
        c->getTransform().inverse().transform(parentVisible);
        r.bound(parentVisible);
    }
    return r;
}

CPoint& CView::localToFrame(CPoint& point) const
{
    if (auto* c = getParentContainer())
        return c->localToFrame(point);
    return point;
}

CPoint& CView::frameToLocal(CPoint& point) const
{
    if (auto* c = getParentContainer())
        return c->frameToLocal(point);
    return point;
}

void CView::setAlphaValue(float alpha)
{
    if (alpha == alphaValue)
        return;
    alphaValue = alpha;
    invalidRect(size);
}

void CView::setVisible(bool state)
{
    if (visible == state)
        return;
    // When hiding, invalidate while still visible, since invalidRect ignores hidden views; when
    // showing, invalidate only after becoming visible.
    if (!state)
        invalidRect(size);
    visible = state;
    if (state)
        invalidRect(size);
}

void CView::setBackground(CBitmap* bitmap)
{
    // The new bitmap is retained before the old one is released, so setting the same bitmap again
    // does not free it.
    if (bitmap)
        bitmap->remember();
    if (background)
        background->forget();
    background = bitmap;
    setDirty(true);
}

} // namespace VSTGUI
