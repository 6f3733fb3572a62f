/*
 * Shared mouse, wheel and key handling for knobs. A left press starts an edit, and then either
 * resets to the default value or records drag state. Moves set the value linearly from pointer
 * distance or from the pointer's angle around the centre; release or cancel ends the edit.
 * valueFromPoint and valueToPoint convert between values and points on the ellipse filling the
 * view, over the sweep startAngle plus rangeAngle.
 */
#include "vstgui/lib/cframe.h"
#include "vstgui/lib/controls/cknob.h"
#include <cmath>

namespace VSTGUI
{
namespace
{
constexpr float kPI = 3.14159265358979323846f;
constexpr float k2PI = 2.f * kPI;
// Pixels of linear drag that sweep the whole range.
constexpr float kKnobRange = 200.f;

// Turns key modifier bits into button-state bits, so arrow keys test the same zoom modifier as the
// mouse.
uint32_t modifiersFromKey(unsigned char modifier)
{
    uint32_t m = 0;
    if (modifier & MODIFIER_SHIFT)
        m |= kShift;
    if (modifier & MODIFIER_CONTROL)
        m |= kControl;
    if (modifier & MODIFIER_ALTERNATE)
        m |= kAlt;
    if (modifier & MODIFIER_COMMAND)
        m |= kApple;
    return m;
}
} // namespace

// The default sweep starts at 135° (lower left, as y points down) and spans 270°, ending at lower
// right.
CKnobBase::CKnobBase(const CRect& size, IControlListener* listener, int32_t tag, CBitmap* background)
    : CControl(size, listener, tag, background), startAngle(3.f * kPI / 4.f), rangeAngle(3.f * kPI / 2.f)
{
}

void CKnobBase::setStartAngle(float val)
{
    startAngle = val;
    setDirty();
}

void CKnobBase::setRangeAngle(float val)
{
    rangeAngle = val;
    setDirty();
}

int32_t CKnobBase::effectiveKnobMode() const
{
    if (auto* frame = getFrame())
        if (auto* editor = frame->getEditor())
        {
            const int32_t mode = editor->getKnobMode();
            // The editor's knob mode wins when it is non-negative; otherwise the mode is circular.
            if (mode >= 0)
                return mode;
        }
    return kCircularMode;
}

// Angles grow clockwise on screen (y points down); the range is centred on start + range / 2.
float CKnobBase::valueFromPoint(CPoint& point) const
{
    double d = rangeAngle * 0.5;
    const double a = startAngle + d;
    const CPoint c(getViewSize().getWidth() / 2., getViewSize().getHeight() / 2.);
    // A view with no size, or an empty sweep, has no angle to read.
    if (c.x <= 0 || c.y <= 0 || rangeAngle == 0.f)
        return getMin();
    // Dividing by the half sizes treats an elliptical view as a circle.
    const double dx = (point.x - c.x) / c.x;
    const double dy = (point.y - c.y) / c.y;
    // Worked with the default sweep, whose middle is 270°, straight up. A point straight up gives
    // −90° − 270°, which wraps to 0, so the value is half way. A point to the right wraps to 90°,
    // giving 0.5 + 90/270 ≈ 0.83 of the range.
    double alpha = std::atan2(dy, dx) - a;
    while (alpha >= kPI)
        alpha -= k2PI;
    while (alpha < -kPI)
        alpha += k2PI;
    // A negative sweep is mirrored, so the limit tests below still hold.
    if (d < 0.0)
    {
        alpha = -alpha;
        d = -d;
    }
    // Points in the gap outside the sweep pin to the nearer end.
    if (alpha > d)
        return getMax();
    if (alpha < -d)
        return getMin();
    const float v = static_cast<float>(0.5 + alpha / std::fabs(rangeAngle));
    return getMin() + v * getRange();
}

bool CKnobBase::valueToPoint(CPoint& point) const
{
    const float alpha = startAngle + getValueNormalized() * rangeAngle;
    const CPoint c(getViewSize().getWidth() / 2., getViewSize().getHeight() / 2.);
    // The point lies on the ellipse inset from the view's edges, relative to the view's top-left.
    const double xr = c.x - inset, yr = c.y - inset;
    point.x = c.x + std::cos(alpha) * xr;
    point.y = c.y + std::sin(alpha) * yr;
    return true;
}

CMouseEventResult CKnobBase::onMouseDown(CPoint& where, const CButtonState& buttons)
{
    if (!buttons.isLeftButton())
        return kMouseEventNotHandled;
    beginEdit();
    // beginEdit runs first, so the default reset nests inside this edit and listeners see one
    // gesture. The edit ends at once because no drag follows.
    if (checkDefaultValue(buttons))
    {
        endEdit();
        return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
    }
    startDrag(where, buttons);
    return kMouseEventHandled;
}

CMouseEventResult CKnobBase::onMouseMoved(CPoint& where, const CButtonState& buttons)
{
    if (!buttons.isLeftButton() || !isEditing())
        return kMouseEventNotHandled;
    dragTo(where, buttons);
    return kMouseEventHandled;
}

void CKnobBase::startDrag(const CPoint& where, const CButtonState& buttons)
{
    drag.firstPoint = where;
    drag.lastPoint = CPoint(-1, -1);
    // Starts from the last drawn value; the circular branch replaces it with the value of the
    // clicked angle.
    drag.startValue = getOldValue();
    drag.entryValue = value;
    drag.range = kKnobRange;
    // Value change per pixel, where 200 pixels sweep the whole range. The zoom modifier multiplies
    // that pixel span by zoomFactor.
    drag.coef = (getMax() - getMin()) / drag.range;
    drag.oldButton = buttons;
    const int32_t knobMode = effectiveKnobMode();
    const bool alt = (buttons & kAlt) != 0;
    // Alt swaps the editor's mode for this drag.
    drag.linear = knobMode == kLinearMode ? !alt : alt;
    if (drag.linear)
    {
        if (buttons & CControl::kZoomModifier)
            drag.range *= zoomFactor;
        drag.lastPoint = where;
        drag.coef = (getMax() - getMin()) / drag.range;
    }
    else
    {
        CPoint where2(where);
        where2.offset(-getViewSize().left, -getViewSize().top);
        drag.startValue = valueFromPoint(where2);
        drag.lastPoint = where;
    }
}

void CKnobBase::dragTo(const CPoint& where, const CButtonState& buttons)
{
    if (where == drag.lastPoint)
        return;
    drag.lastPoint = where;
    if (drag.linear)
    {
        // Up and right both raise the value. For example, with range 0…1 and coef 0.005, moving 40
        // up and 10 right gives diff 50, so the value is entry + 0.25.
        const CCoord diff = (drag.firstPoint.y - where.y) + (where.x - drag.firstPoint.x);
        if (buttons != drag.oldButton)
        {
            // Changing the fine modifier mid-drag rescales without a jump.
            drag.range = kKnobRange;
            if (buttons & CControl::kZoomModifier)
                drag.range *= zoomFactor;
            const float coef2 = (getMax() - getMin()) / drag.range;
            // Moves the entry value so that entry + diff × new coef equals the current value.
            drag.entryValue += static_cast<float>(diff * (drag.coef - coef2));
            drag.coef = coef2;
            drag.oldButton = buttons;
        }
        value = static_cast<float>(drag.entryValue + diff * drag.coef);
        bounceValue();
    }
    else
    {
        CPoint where2(where);
        where2.offset(-getViewSize().left, -getViewSize().top);
        // middle is half the range. A larger jump between moves means the pointer crossed the gap,
        // so over 0…1 a move from 0.95 to 0.02 pins to the maximum. startValue keeps the last
        // accepted value, so the pin holds until the pointer returns.
        const float middle = (getMax() - getMin()) * 0.5f;
        value = valueFromPoint(where2);
        // No wrap across the gap between the ends of the range.
        if (drag.startValue - value > middle)
            value = getMax();
        else if (value - drag.startValue > middle)
            value = getMin();
        else
            drag.startValue = value;
    }
    // Listeners are told whenever the value differs from the last drawn one.
    if (value != getOldValue())
        valueChanged();
    if (isDirty())
        invalid();
}

CMouseEventResult CKnobBase::onMouseUp(CPoint&, const CButtonState&)
{
    if (isEditing())
        endEdit();
    return kMouseEventHandled;
}

CMouseEventResult CKnobBase::onMouseCancel()
{
    if (isEditing())
    {
        // Restores the value held when the drag began, and reports it when that differs from what
        // is shown.
        value = drag.entryValue;
        if (isDirty())
        {
            valueChanged();
            invalid();
        }
        endEdit();
    }
    return kMouseEventHandled;
}

bool CKnobBase::onWheel(const CPoint&, const CMouseWheelAxis&, const float& distance,
                        const CButtonState& buttons)
{
    // Returns false when mouse input is off, leaving the wheel event unhandled.
    if (!getMouseEnabled())
        return false;
    stepValue(distance, (buttons & CControl::kZoomModifier) != 0);
    return true;
}

void CKnobBase::stepValue(float distance, bool fine)
{
    // Steps are in normalised units: wheel increment 0.1 and distance 1 move a tenth of the range,
    // and a fine step a hundredth. setValueNormalized clamps at the ends.
    const float step = fine ? 0.1f * distance * getWheelInc() : distance * getWheelInc();
    setValueNormalized(getValueNormalized() + step);
    // The change is reported, as a complete edit, only when the value moved since the last draw or
    // the view is already dirty.
    if (isDirty())
    {
        invalid();
        beginEdit();
        valueChanged();
        endEdit();
    }
}

int32_t CKnobBase::onKeyDown(VstKeyCode& keyCode)
{
    switch (keyCode.virt)
    {
    case VKEY_UP:
    case VKEY_RIGHT:
    case VKEY_DOWN:
    case VKEY_LEFT:
    {
        // Down and left step down; up and right step up. Returning 1 marks the key handled, and −1
        // passes it on.
        const float distance = (keyCode.virt == VKEY_DOWN || keyCode.virt == VKEY_LEFT) ? -1.f : 1.f;
        stepValue(distance, (modifiersFromKey(keyCode.modifier) & CControl::kZoomModifier) != 0);
        return 1;
    }
    case VKEY_ESCAPE:
        // Escape cancels a drag in progress the same way a mouse cancel does.
        if (isEditing())
        {
            onMouseCancel();
            return 1;
        }
        break;
    default:
        break;
    }
    return -1;
}

} // namespace VSTGUI
