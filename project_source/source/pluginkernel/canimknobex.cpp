#include "canimknobex.h"
#include "vstgui/lib/cdrawcontext.h"
#include "vstgui/lib/cframe.h"
#include <algorithm>
#include <cmath>

namespace VSTGUI
{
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
    // The press itself does not change the value; the first movement does.
    startDrag(where, buttons);
    return kMouseEventHandled;
}

// Runs for any buttons while an edit is in progress: releasing a modifier mid-drag must not
// stop the drag.
CMouseEventResult CAnimKnobEx::onMouseMoved(CPoint& where, const CButtonState& buttons)
{
    if (!isEditing())
        return kMouseEventNotHandled;
    dragTo(where, buttons);
    return kMouseEventHandled;
}

CMouseEventResult CAnimKnobEx::onMouseUp(CPoint&, const CButtonState&)
{
    endEdit();
    return kMouseEventHandled;
}

} // namespace VSTGUI
