#include "canimknobex.h"
#include "vstgui/lib/cdrawcontext.h"
#include "vstgui/lib/cframe.h"
#include <algorithm>
#include <cmath>

namespace VSTGUI
{
namespace
{
// Pixels of linear drag that sweep the whole range.
constexpr float kDragRange = 200.f;
} // namespace

CAnimKnobEx::CAnimKnobEx(const CRect& size, IControlListener* listener, int32_t tag, int32_t subPixmaps,
                         CCoord heightOfOneImage, CBitmap* background, const CPoint& offset, bool switchMode)
    : CAnimKnob(size, listener, tag, subPixmaps, heightOfOneImage, background, offset), switchMode(switchMode)
{
}

void CAnimKnobEx::draw(CDrawContext* context)
{
    CBitmap* bitmap = getBackground();
    if (!bitmap)
        return;
    // A step count of 0 would divide by zero; such a switch has nothing to snap to.
    if (switchMode && switchSteps > 0.f && std::isfinite(switchSteps))
        value = std::trunc(value * switchSteps) / switchSteps;
    CPoint where(0, 0);
    // Fewer than one frame, or a frame height that is no number, shows the first frame.
    const float frames = static_cast<float>(std::max(getNumSubPixmaps(), 1));
    const double t = heightOfOneImage * (frames - 1.f) * (inverseBitmap ? 1.f - value : value);
    if (value >= 0.f && heightOfOneImage > 0. && std::isfinite(t))
    {
        // Beyond the strip there is nothing to show; the bound also keeps the conversion defined.
        auto y = static_cast<int64_t>(std::floor(std::min(t, bitmap->getHeight())));
        const auto h = static_cast<int64_t>(heightOfOneImage);
        if (h > 0)
            y -= y % h;
        where.y = static_cast<CCoord>(y);
    }
    bitmap->draw(context, getViewSize(), where, 1.f);
    setDirty(false);
}

CMouseEventResult CAnimKnobEx::onMouseDown(CPoint& where, const CButtonState& buttons)
{
    if (!buttons.isOnlyLeftButton())
        return kMouseEventNotHandled;
    beginEdit();
    if (checkDefaultValue(buttons))
    {
        endEdit();
        return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
    }
    drag.firstPoint = where;
    drag.lastPoint = CPoint(-1, -1);
    drag.startValue = getOldValue();
    drag.entryValue = value;
    drag.linear = false;
    drag.range = kDragRange;
    drag.coef = (getMax() - getMin()) / drag.range;
    drag.oldButton = buttons;

    const bool alt = (buttons & kAlt) != 0;
    const bool linearMode = effectiveKnobMode() == kLinearMode;
    if ((linearMode && !alt) || (!linearMode && alt))
    {
        if (buttons & CControl::kZoomModifier)
            drag.range = kDragRange * zoomFactor;
        drag.linear = true;
        drag.lastPoint = where;
        drag.coef = (getMax() - getMin()) / drag.range;
    }
    else
    {
        CPoint local(where);
        local.offset(-getViewSize().left, -getViewSize().top);
        drag.startValue = valueFromPoint(local);
        drag.lastPoint = where;
    }
    return kMouseEventHandled;
}

// Runs for any buttons while an edit is in progress: releasing a modifier mid-drag must not
// stop the drag.
CMouseEventResult CAnimKnobEx::onMouseMoved(CPoint& where, const CButtonState& buttons)
{
    if (!isEditing())
        return kMouseEventNotHandled;
    if (where == drag.lastPoint)
        return kMouseEventHandled;
    drag.lastPoint = where;
    if (drag.linear)
    {
        // Rightward and upward movement both raise the value.
        const CCoord delta = (where.x - drag.firstPoint.x) + (drag.firstPoint.y - where.y);
        if (buttons != drag.oldButton)
        {
            drag.range = kDragRange;
            if (buttons & CControl::kZoomModifier)
                drag.range *= zoomFactor;
            const float newCoef = (getMax() - getMin()) / drag.range;
            // Shift the entry value so the new sensitivity continues from the current value.
            drag.entryValue += static_cast<float>((drag.coef - newCoef) * delta);
            drag.coef = newCoef;
            drag.oldButton = buttons;
        }
        value = static_cast<float>(drag.coef * delta + drag.entryValue);
        bounceValue();
    }
    else
    {
        CPoint local(where);
        local.offset(-getViewSize().left, -getViewSize().top);
        const float newValue = valueFromPoint(local);
        const float half = (getMax() - getMin()) / 2.f;
        // A jump of more than half the range means the pointer crossed the gap between the ends.
        if (drag.startValue - newValue > half)
            value = getMax();
        else if (newValue - drag.startValue > half)
            value = getMin();
        else
        {
            value = newValue;
            drag.startValue = newValue;
        }
    }
    if (value != getOldValue())
        valueChanged();
    if (isDirty())
        invalid();
    return kMouseEventHandled;
}

CMouseEventResult CAnimKnobEx::onMouseUp(CPoint&, const CButtonState&)
{
    endEdit();
    return kMouseEventHandled;
}

} // namespace VSTGUI
