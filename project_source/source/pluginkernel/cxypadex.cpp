/*
 * Packs two axis positions into one float and unpacks them again. An edit starts only on a
 * left-button press.
 */
#include "cxypadex.h"

#include <cmath>

namespace VSTGUI
{

CXYPadEx::CXYPadEx(const CRect& size) : CXYPad(size) {}

CMouseEventResult CXYPadEx::onMouseDown(CPoint& where, const CButtonState& buttons)
{
    if (!buttons.isOnlyLeftButton())
        return kMouseEventNotHandled;
    mouseChangeStartPoint = where;
    // Keeps the start point relative to the view's top-left, shifted back by half the handle size.
    mouseChangeStartPoint.offset(-getViewSize().left - handleSize() / 2.,
                                 -getViewSize().top - handleSize() / 2.);
    // Not editing yet, so this leaves the value alone: a click without movement changes nothing.
    onMouseMoved(where, buttons);
    if (!isEditing())
        beginEdit();
    return kMouseEventHandled;
}

CMouseEventResult CXYPadEx::onMouseUp(CPoint& where, const CButtonState& buttons)
{
    CXYPad::onMouseUp(where, buttons);
    return kMouseEventHandled;
}

void CXYPadEx::positionsFromValue(float value, float& xPosition, float& yPosition)
{
    // X is the value rounded to thousandths, and the remainder scaled by 10^7 holds Y in
    // thousandths. Example: 0.25005 gives x 0.25 and 500 thousandths, so yPosition is 1 - 0.5.
    xPosition = std::floor(value * 1000.f + 0.5f) * 0.001f;
    yPosition = 1.f - std::floor((value - xPosition) * 10000000.f + 0.5f) * 0.001f;
}

float CXYPadEx::valueWithPosition(float value, bool horizontalAxis, float position)
{
    float x = std::floor(value * 1000.f + 0.5f) * 0.001f;
    float y = std::floor((value - x) * 10000000.f + 0.5f) * 0.001f;
    if (horizontalAxis)
        x = position;
    else
        y = 1.f - position;
    // A y of at most 1 adds at most 0.0001, below half a thousandth, so it never changes how x
    // rounds.
    return std::floor(x * 1000.f + 0.5f) * 0.001f + std::floor(y * 1000.f + 0.5f) * 0.0000001f;
}

} // namespace VSTGUI
