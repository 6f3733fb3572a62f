/*
 * Shows a view's tooltip once the pointer has stayed on that view for a delay. Moving onto another
 * view hides any tooltip and restarts a one-shot timer. The timer's callback, show, copies the
 * view's text and invalidates the box. draw paints the text in a box near the last pointer
 * position. hide and viewRemoved clear the text and the view pointer.
 */
#include "tooltipsupport.h"
#include "vstgui/lib/cdrawcontext.h"
#include "vstgui/lib/cframe.h"

namespace VSTGUI
{

TooltipSupport::TooltipSupport(CFrame* frame, uint32_t delayMs)
    : frame(frame), timer(owned(new CVSTGUITimer([this](CVSTGUITimer*) { show(); }, delayMs, false)))
{
    timer->setFrame(frame);
}

TooltipSupport::~TooltipSupport()
{
    // Stopped here so the callback, which captures this, cannot run after destruction.
    timer->stop();
}

void TooltipSupport::onMouseMoved(CView* view, const CPoint& where)
{
    lastWhere = where;
    // Moving within the same view only updates the position; the running delay is not restarted.
    if (view == currentView)
        return;
    hide();
    currentView = view;
    if (view && !view->getTooltipText().empty())
        timer->start();
}

void TooltipSupport::hide()
{
    timer->stop();
    if (!visibleText.empty())
    {
        // The old box is invalidated before the text is cleared because its width comes from the
        // text length.
        frame->invalidRect(tooltipRect());
        visibleText.clear();
    }
}

void TooltipSupport::viewRemoved(CView* view)
{
    if (view == currentView)
    {
        hide();
        // Cleared so no pointer to a removed view is kept.
        currentView = nullptr;
    }
}

void TooltipSupport::show()
{
    // Stopping makes the timer fire once per wait.
    timer->stop();
    if (!currentView || currentView->getTooltipText().empty())
        return;
    visibleText = currentView->getTooltipText();
    frame->invalidRect(tooltipRect());
}

CRect TooltipSupport::tooltipRect() const
{
    // Below and right of the pointer, kept inside the frame.
    const CCoord w = 8. + 7. * static_cast<CCoord>(visibleText.size()), h = 18.;
    CRect r(lastWhere.x + 4, lastWhere.y + 18, lastWhere.x + 4 + w, lastWhere.y + 18 + h);
    const CRect& fs = frame->getViewSize();
    if (r.right > fs.right)
        r.offset(fs.right - r.right, 0);
    // Too low: the box moves above the pointer, its bottom 4 pixels over it.
    if (r.bottom > fs.bottom)
        r.offset(0, lastWhere.y - 4 - r.bottom);
    return r;
}

void TooltipSupport::draw(CDrawContext* context)
{
    if (visibleText.empty())
        return;
    const CRect r = tooltipRect();
    context->setFillColor(CColor(255, 255, 225));
    context->setFrameColor(kBlackCColor);
    context->setLineWidth(1);
    context->drawRect(r, kDrawFilledAndStroked);
    context->setFont(kNormalFontSmall);
    context->setFontColor(kBlackCColor);
    CRect textRect(r);
    // 4 pixels of padding left and right inside the box.
    textRect.inset(4, 0);
    context->drawString(visibleText.c_str(), textRect, kLeftText);
}

} // namespace VSTGUI
