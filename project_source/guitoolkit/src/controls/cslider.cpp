/*
 * Linear slider that maps a handle position along one axis to the control value, optionally
 * confined between minPos and maxPos. trackLength and valueFromPosition hold the geometry shared
 * by drawing and mouse handling, including the reversal for kBottom and kRight. A drag is one
 * edit, from onMouseDown through onMouseUp or onMouseCancel, anchored at startValue and startPos.
 * Free-click mode follows the pointer absolutely, while other modes move relative to the anchor.
 */
#include "vstgui/lib/controls/cslider.h"
#include "vstgui/lib/cdrawcontext.h"
#include <algorithm>

namespace VSTGUI
{

CSlider::CSlider(const CRect& size, IControlListener* listener, int32_t tag, int32_t iMinPos, int32_t iMaxPos,
                 CBitmap* handle, CBitmap* background, const CPoint& offset, int32_t style)
    : CControl(size, listener, tag, background), offset(offset), minPos(iMinPos), maxPos(iMaxPos),
      style(style)
{
    setHandle(handle);
}

CSlider::~CSlider()
{
    setHandle(nullptr);
}

// Takes a reference on the new bitmap before dropping the old one, so setting the same bitmap
// again keeps it alive.
void CSlider::setHandle(CBitmap* h)
{
    if (h)
        h->remember();
    if (handle)
        handle->forget();
    handle = h;
    setDirty();
}

CCoord CSlider::handleSize() const
{
    if (handle)
        return isVertical() ? handle->getHeight() : handle->getWidth();
    // Without a bitmap, the drawn handle is 8 pixels long.
    return 8.;
}

// Travel of the handle's leading edge in pixels, between minPos and maxPos when they are set.
CCoord CSlider::trackLength() const
{
    const CCoord extent = isVertical() ? getViewSize().getHeight() : getViewSize().getWidth();
    const CCoord span = usesPositions() ? std::min<CCoord>(maxPos - minPos, extent - minPos) : extent;
    // A 100-pixel-long view with a 20-pixel handle and no positions gives 80 pixels of travel; the
    // result never drops below 1, so it is always a valid divisor.
    return std::max<CCoord>(1., span - handleSize());
}

float CSlider::valueFromPosition(CCoord pos) const
{
    // Continuing that example, a leading edge at 40 gives 0.5 before clamping and reversal.
    float norm = static_cast<float>((pos - (usesPositions() ? minPos : 0)) / trackLength());
    norm = std::clamp(norm, 0.f, 1.f);
    // kBottom (vertical) and kRight (horizontal) put the minimum at the far end.
    if ((isVertical() && (style & kBottom)) || (!isVertical() && (style & kRight)))
        norm = 1.f - norm;
    return getMin() + norm * getRange();
}

void CSlider::draw(CDrawContext* context)
{
    const CRect& r = getViewSize();
    if (getBackground())
        getBackground()->draw(context, r, offset);
    else if (!getTransparency())
    {
        context->setFillColor(backColor);
        context->drawRect(r, kDrawFilled);
    }
    float norm = getValueNormalized();
    if ((isVertical() && (style & kBottom)) || (!isVertical() && (style & kRight)))
        norm = 1.f - norm;
    const CCoord base = usesPositions() ? minPos : 0;
    const CCoord pos = base + norm * trackLength();
    const CCoord hs = handleSize();
    CRect hr = isVertical() ? CRect(r.left, r.top + pos, r.right, r.top + pos + hs)
                            : CRect(r.left + pos, r.top, r.left + pos + hs, r.bottom);
    hr.offset(offsetHandle.x, offsetHandle.y);
    if (handle)
        handle->draw(context, CRect(hr.getTopLeft(), CPoint(handle->getWidth(), handle->getHeight())));
    else
    {
        context->setFillColor(valueColor);
        context->drawRect(hr, kDrawFilled);
    }
    setDirty(false);
}

CMouseEventResult CSlider::onMouseDown(CPoint& where, const CButtonState& buttons)
{
    if (!buttons.isLeftButton())
        return kMouseEventNotHandled;
    beginEdit();
    // The edit is opened first so that whatever checkDefaultValue does happens inside an edit,
    // which is then closed at once.
    if (checkDefaultValue(buttons))
    {
        endEdit();
        return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
    }
    const CCoord along = isVertical() ? where.y - getViewSize().top : where.x - getViewSize().left;
    // The anchor lets relative drags and onMouseCancel work from the value at press time.
    startValue = value;
    startPos = along;
    oldButton = buttons;
    if (mode == kFreeClickMode)
    {
        // The handle jumps under the pointer (centred) and follows it.
        grabDelta = handleSize() / 2.;
        // Subtracting grabDelta keeps the pointer at the handle centre for the rest of the drag.
        value = valueFromPosition(along - grabDelta);
        bounceValue();
        if (value != getOldValue())
            valueChanged();
        if (isDirty())
            invalid();
    }
    return kMouseEventHandled;
}

CMouseEventResult CSlider::onMouseMoved(CPoint& where, const CButtonState& buttons)
{
    if (!isEditing() || !buttons.isLeftButton())
        return kMouseEventNotHandled;
    const CCoord along = isVertical() ? where.y - getViewSize().top : where.x - getViewSize().left;
    if (buttons != oldButton)
    {
        // Switching fine mode restarts the drag from here so the value does not jump.
        startValue = value;
        startPos = along;
        oldButton = buttons;
    }
    // Holding the zoom modifier switches even free-click drags to relative movement.
    if (mode == kFreeClickMode && !(buttons & CControl::kZoomModifier))
        value = valueFromPosition(along - grabDelta);
    else
    {
        CCoord delta = along - startPos;
        if (buttons & CControl::kZoomModifier)
            delta /= zoomFactor;
        float norm = static_cast<float>(delta / trackLength());
        if ((isVertical() && (style & kBottom)) || (!isVertical() && (style & kRight)))
            norm = -norm;
        value = startValue + norm * getRange();
    }
    bounceValue();
    // A change is only reported when the value differs from the previous one.
    if (value != getOldValue())
        valueChanged();
    if (isDirty())
        invalid();
    return kMouseEventHandled;
}

CMouseEventResult CSlider::onMouseUp(CPoint&, const CButtonState&)
{
    if (isEditing())
        endEdit();
    return kMouseEventHandled;
}

CMouseEventResult CSlider::onMouseCancel()
{
    if (isEditing())
    {
        // Cancelling restores the press-time value and reports it if that changed the display.
        value = startValue;
        if (isDirty())
        {
            valueChanged();
            invalid();
        }
        endEdit();
    }
    return kMouseEventHandled;
}

bool CSlider::onWheel(const CPoint&, const CMouseWheelAxis&, const float& distance,
                      const CButtonState& buttons)
{
    if (!getMouseEnabled())
        return false;
    float v = getValueNormalized();
    // One wheel unit moves the normalized value by getWheelInc, or by a tenth of that with the
    // zoom modifier.
    v += (buttons & CControl::kZoomModifier ? 0.1f : 1.f) * distance * getWheelInc();
    setValueNormalized(v);
    if (isDirty())
    {
        invalid();
        beginEdit();
        valueChanged();
        endEdit();
    }
    return true;
}

int32_t CSlider::onKeyDown(VstKeyCode& keyCode)
{
    float distance = 0.f;
    switch (keyCode.virt)
    {
    case VKEY_UP:
    case VKEY_RIGHT:
        distance = 1.f;
        break;
    case VKEY_DOWN:
    case VKEY_LEFT:
        distance = -1.f;
        break;
    default:
        return -1;
    }
    const CButtonState mods((keyCode.modifier & MODIFIER_SHIFT) ? static_cast<uint32_t>(kShift) : 0u);
    // The arrow keys reuse the wheel path, so Up and Right add one increment and Down and Left
    // subtract one.
    onWheel(CPoint(), kMouseWheelAxisY, distance, mods);
    return 1;
}

} // namespace VSTGUI
