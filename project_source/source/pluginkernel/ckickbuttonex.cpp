/*
 * Makes a momentary button that goes to 1 on a left press and back to its minimum on release,
 * calling valueChanged for each only when its trigger mode asks for the press or the release; a
 * cancelled press ends through the release path.
 */
#include "ckickbuttonex.h"

namespace VSTGUI
{

CKickButtonEx::CKickButtonEx(const CRect& size, IControlListener* listener, int32_t tag, CBitmap* background,
                             const CPoint& offset)
    : CKickButton(size, listener, tag, background, offset)
{
}

CMouseEventResult CKickButtonEx::onMouseDown(CPoint& where, const CButtonState& buttons)
{
    if (!buttons.isLeftButton())
        return kMouseEventNotHandled;
    value = 1.f;
    fEntryState = 1.f;
    beginEdit();
    if (reportsPress())
    {
        if (value != 0.f)
            valueChanged();
        if (isDirty())
            invalid();
    }
    CKickButton::onMouseMoved(where, buttons);
    return kMouseEventHandled;
}

CMouseEventResult CKickButtonEx::onMouseUp(CPoint&, const CButtonState&)
{
    value = getMin();
    if (reportsRelease())
        valueChanged();
    if (isDirty())
        invalid();
    endEdit();
    return kMouseEventHandled;
}

CMouseEventResult CKickButtonEx::onMouseCancel()
{
    // With no edit in progress there is no press to end, so nothing is reported.
    if (!isEditing())
        return kMouseEventHandled;
    CPoint where;
    return onMouseUp(where, CButtonState());
}

} // namespace VSTGUI
