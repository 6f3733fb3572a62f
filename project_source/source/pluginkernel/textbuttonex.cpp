/*
 * A momentary button: a left press lights it and begins an edit, a release or cancel returns it to
 * its minimum and ends the edit, and the trigger mode decides whether the press, the release or
 * both reach the listener. onMouseDown hands over to onMouseMoved to light the button, and
 * onMouseCancel goes through onMouseUp.
 */
#include "textbuttonex.h"

namespace VSTGUI
{

TextButtonEx::TextButtonEx(const CRect& size, IControlListener* listener, int32_t tag, UTF8StringPtr title,
                           Style style)
    : CTextButton(size, listener, tag, title, style)
{
}

void TextButtonEx::draw(CDrawContext* context)
{
    drawButton(context, value > 0.5f);
    // Clearing the flag here lets onMouseUp's isDirty check see only changes made since the last
    // draw.
    setDirty(false);
}

CMouseEventResult TextButtonEx::onMouseDown(CPoint& where, const CButtonState& buttons)
{
    if (!buttons.isLeftButton())
        return kMouseEventNotHandled;
    value = 1.f;
    fEntryState = 1.f;
    beginEdit();
    if (reportsPress())
        valueChanged();
    // While the edit begun above is open, this sets the maximum and redraws.
    return onMouseMoved(where, buttons);
}

// The button stays lit wherever the pointer goes while it is held.
CMouseEventResult TextButtonEx::onMouseMoved(CPoint&, const CButtonState&)
{
    if (!isEditing())
        return kMouseEventNotHandled;
    value = getMax();
    invalid();
    return kMouseEventHandled;
}

CMouseEventResult TextButtonEx::onMouseUp(CPoint&, const CButtonState&)
{
    if (!isEditing())
        return kMouseEventNotHandled;
    if (fEntryState != 0.f)
    {
        fEntryState = 0.f;
        value = getMin();
        if (reportsRelease())
        {
            valueChanged();
            setDirty();
        }
        if (isDirty())
            invalid();
    }
    endEdit();
    return kMouseEventHandled;
}

CMouseEventResult TextButtonEx::onMouseCancel()
{
    // No press in progress: the cancel is still reported as handled.
    if (!isEditing())
        return kMouseEventHandled;
    CPoint where;
    return onMouseUp(where, CButtonState());
}

} // namespace VSTGUI
