/*
 * Two-state button that flips its value between the minimum and maximum on a left click, or on
 * Return, Enter or Space pressed without modifiers. It draws from one bitmap that holds both
 * states stacked vertically.
 */
#include "vstgui/lib/controls/conoffbutton.h"
#include "vstgui/lib/cdrawcontext.h"

namespace VSTGUI
{

COnOffButton::COnOffButton(const CRect& size, IControlListener* listener, int32_t tag, CBitmap* background,
                           int32_t style)
    : CControl(size, listener, tag, background), style(style)
{
}

void COnOffButton::draw(CDrawContext* context)
{
    if (auto* bitmap = getBackground())
    {
        // The bitmap's lower half is the "on" image.
        const CCoord off = value == getMax() ? bitmap->getHeight() / 2. : 0.;
        bitmap->draw(context, getViewSize(), CPoint(0, off));
    }
    setDirty(false);
}

void COnOffButton::toggle()
{
    value = (value == getMax()) ? getMin() : getMax();
    invalid();
    // The edit brackets let the listener see the flip as one complete gesture.
    beginEdit();
    valueChanged();
    endEdit();
}

CMouseEventResult COnOffButton::onMouseDown(CPoint&, const CButtonState& buttons)
{
    if (!(buttons & kLButton))
        return kMouseEventNotHandled;
    toggle();
    return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
}

int32_t COnOffButton::onKeyDown(VstKeyCode& keyCode)
{
    if (keyCode.modifier == 0 &&
        (keyCode.virt == VKEY_RETURN || keyCode.virt == VKEY_ENTER || keyCode.virt == VKEY_SPACE))
    {
        toggle();
        return 1;
    }
    return -1;
}

} // namespace VSTGUI
