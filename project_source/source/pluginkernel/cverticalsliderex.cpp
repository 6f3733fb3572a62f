/*
 * Adds a copy operation and a release handler to the vertical slider. newCopy rebuilds the slider
 * from its constructor arguments. It then carries over the value, range, default, wheel step,
 * handle offset, mode, zoom, colours, transparency, mouse state and opacity.
 */
#include "cverticalsliderex.h"

namespace VSTGUI
{

CVerticalSliderEx::CVerticalSliderEx(const CRect& size, IControlListener* listener, int32_t tag,
                                     int32_t iMinPos, int32_t iMaxPos, CBitmap* handle, CBitmap* background,
                                     const CPoint& offset, int32_t style)
    : CVerticalSlider(size, listener, tag, iMinPos, iMaxPos, handle, background, offset, style)
{
}

CView* CVerticalSliderEx::newCopy() const
{
    auto* copy = new CVerticalSliderEx(getViewSize(), getListener(), getTag(), getMinPos(), getMaxPos(),
                                       getHandle(), getBackground(), offset, getStyle());
    copy->setValue(getValue());
    copy->setMin(getMin());
    copy->setMax(getMax());
    copy->setDefaultValue(getDefaultValue());
    copy->setWheelInc(getWheelInc());
    copy->setOffsetHandle(getOffsetHandle());
    copy->setMode(getMode());
    copy->setZoomFactor(getZoomFactor());
    copy->setDrawBackColor(backColor);
    copy->setDrawValueColor(valueColor);
    copy->setTransparency(getTransparency());
    copy->setMouseEnabled(getMouseEnabled());
    copy->setAlphaValue(getAlphaValue());
    return copy;
}

CMouseEventResult CVerticalSliderEx::onMouseUp(CPoint&, const CButtonState&)
{
    // The base release handler is not called. Ending the edit is all a release does, and it always
    // reports the event as handled.
    endEdit();
    return kMouseEventHandled;
}

} // namespace VSTGUI
