/*
 * Packs a two-axis pad position into one control value. x, rounded to thousandths, makes up the
 * leading digits, and y, also in thousandths, is stored ten thousand times smaller in the digits
 * below. Mouse drags and wheel steps turn the pointer or step into x and y within 0..1, repack
 * them and report the change between beginEdit and endEdit. draw unpacks the value to place a
 * round handle.
 */
#include "vstgui/lib/controls/cxypad.h"
#include <algorithm>
#include <cmath>

namespace VSTGUI
{

CXYPad::CXYPad(const CRect& size) : CParamDisplay(size)
{
    // The packed value reaches about 1.0001 (x = 1 plus y = 1 at 0.0001), so a maximum of 2 keeps
    // it inside the range.
    setMax(2.f);
    setWantsFocus(false);
}

float CXYPad::calculateValue(float x, float y)
{
    x = std::floor(x * 1000.f + 0.5f) * 0.001f;
    y = std::floor(y * 1000.f + 0.5f) * 0.0000001f;
    return x + y;
}

void CXYPad::calculateXY(float value, float& x, float& y)
{
    // Example: x 0.5 and y 0.25 pack to 0.500025, so x = floor(500.025 + 0.5) * 0.001 = 0.5 and y
    // = floor(0.000025 * 10^7 + 0.5) * 0.001 = 0.25. The y part adds at most 0.1 to value * 1000,
    // so it never changes how x rounds.
    x = std::floor(value * 1000.f + 0.5f) * 0.001f;
    y = std::floor((value - x) * 10000000.f + 0.5f) * 0.001f;
}

void CXYPad::boundValues(float& x, float& y)
{
    x = std::clamp(x, 0.f, 1.f);
    y = std::clamp(y, 0.f, 1.f);
}

void CXYPad::draw(CDrawContext* context)
{
    drawBack(context);
    float x, y;
    calculateXY(getValue(), x, y);
    const CRect& r = getViewSize();
    const CCoord hs = handleSize();
    // The handle's size is taken off the travel so the whole handle stays inside the view at 0 and
    // 1.
    const CCoord px = r.left + x * (r.getWidth() - hs), py = r.top + y * (r.getHeight() - hs);
    context->setFillColor(getFontColor());
    context->setFrameColor(getFrameColor());
    context->setLineWidth(1);
    context->drawEllipse(CRect(px, py, px + hs, py + hs), kDrawFilledAndStroked);
    setDirty(false);
}

CMouseEventResult CXYPad::onMouseDown(CPoint& where, const CButtonState& buttons)
{
    if (!buttons.isLeftButton())
        return kMouseEventNotHandled;
    mouseChangeStartPoint = where;
    mouseChangeStartPoint.offset(-getViewSize().left - handleSize() / 2.,
                                 -getViewSize().top - handleSize() / 2.);
    calculateXY(getValue(), lastX, lastY);
    beginEdit();
    // The press itself counts as the first move, so the handle jumps to the clicked point.
    return onMouseMoved(where, buttons);
}

CMouseEventResult CXYPad::onMouseMoved(CPoint& where, const CButtonState& buttons)
{
    if (!buttons.isLeftButton() || !isEditing())
        return kMouseEventNotHandled;
    if (stopTrackingOnMouseExit && !hitTest(where, buttons))
    {
        endEdit();
        return kMouseMoveEventHandledButDontNeedMoreEvents;
    }
    const CCoord hs = handleSize();
    // The handle size is subtracted so 0..1 spans the travel area; the floor of 1 avoids dividing
    // by zero on a view no larger than the handle.
    const CCoord width = std::max(1., getViewSize().getWidth() - hs);
    const CCoord height = std::max(1., getViewSize().getHeight() - hs);
    CPoint p(where);
    p.offset(-getViewSize().left - hs / 2., -getViewSize().top - hs / 2.);
    float x = static_cast<float>(p.x / width), y = static_cast<float>(p.y / height);
    boundValues(x, y);
    setValue(calculateValue(x, y));
    // A change is reported only when setValue left the control dirty, so a move that lands on the
    // same packed value sends nothing.
    if (isDirty())
    {
        valueChanged();
        invalid();
    }
    lastX = x;
    lastY = y;
    return kMouseEventHandled;
}

CMouseEventResult CXYPad::onMouseUp(CPoint&, const CButtonState&)
{
    if (isEditing())
        endEdit();
    return kMouseEventHandled;
}

CMouseEventResult CXYPad::onMouseCancel()
{
    if (isEditing())
        endEdit();
    return kMouseEventHandled;
}

bool CXYPad::onWheel(const CPoint&, const CMouseWheelAxis& axis, const float& distance,
                     const CButtonState& buttons)
{
    float x, y;
    calculateXY(getValue(), x, y);
    // The zoom modifier makes a wheel step ten times finer.
    const float step = distance * getWheelInc() * ((buttons & CControl::kZoomModifier) ? 0.1f : 1.f);
    if (axis == kMouseWheelAxisX)
        x += step;
    else
        y -= step;
    boundValues(x, y);
    beginEdit();
    setValue(calculateValue(x, y));
    valueChanged();
    endEdit();
    invalid();
    return true;
}

} // namespace VSTGUI
