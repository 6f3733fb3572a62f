#include "cxypadex.h"

namespace VSTGUI
{

CXYPadEx::CXYPadEx(const CRect& size) : CXYPad(size) {}

CMouseEventResult CXYPadEx::onMouseDown(CPoint& where, const CButtonState& buttons)
{
    if (!buttons.isOnlyLeftButton())
        return kMouseEventNotHandled;
    mouseChangeStartPoint = where;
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

} // namespace VSTGUI
