/*
 * A momentary button that holds its maximum while pressed with the pointer inside, or while Return
 * is down. On release it falls back to the minimum and notifies listeners of both states. The
 * background bitmap stacks the released image above the pressed one, and draw picks between them
 * by offsetting heightOfOneImage down.
 */
#include "vstgui/lib/controls/ckickbutton.h"
#include "vstgui/lib/cdrawcontext.h"

namespace VSTGUI
{

CKickButton::CKickButton(const CRect& size, IControlListener* listener, int32_t tag, CBitmap* background,
                         const CPoint& offset)
    : CControl(size, listener, tag, background), offset(offset)
{
    heightOfOneImage = size.getHeight();
    setWantsFocus(true);
}

CKickButton::CKickButton(const CRect& size, IControlListener* listener, int32_t tag, CCoord heightOfOneImage,
                         CBitmap* background, const CPoint& offset)
    : CControl(size, listener, tag, background), offset(offset)
{
    this->heightOfOneImage = heightOfOneImage;
}

void CKickButton::autoComputeHeightOfOneImage()
{
    heightOfOneImage = getViewSize().getHeight();
}

void CKickButton::draw(CDrawContext* context)
{
    CPoint where(offset.x, offset.y);
    // Clamping first keeps the exact comparison with the maximum meaningful.
    bounceValue();
    if (value == getMax())
        where.y += heightOfOneImage;
    if (getBackground())
        getBackground()->draw(context, getViewSize(), where);
    setDirty(false);
}

CMouseEventResult CKickButton::onMouseDown(CPoint& where, const CButtonState& buttons)
{
    if (!(buttons & kLButton))
        return kMouseEventNotHandled;
    // Remembered so that a cancelled press can restore it.
    fEntryState = value;
    beginEdit();
    return onMouseMoved(where, buttons);
}

CMouseEventResult CKickButton::onMouseMoved(CPoint& where, const CButtonState&)
{
    if (isEditing())
    {
        const CRect& r = getViewSize();
        // Edges count as inside. Moving out shows the released image without ending the press.
        const bool inside =
            where.x >= r.left && where.y >= r.top && where.x <= r.right && where.y <= r.bottom;
        value = inside ? getMax() : getMin();
        if (isDirty())
            invalid();
    }
    return kMouseEventHandled;
}

CMouseEventResult CKickButton::onMouseUp(CPoint&, const CButtonState&)
{
    if (isEditing())
    {
        // Released inside: report the press, then the release.
        if (value > 0.f)
            valueChanged();
        // The release is reported even when the pointer was let go outside.
        value = getMin();
        valueChanged();
        if (isDirty())
            invalid();
        endEdit();
    }
    return kMouseEventHandled;
}

CMouseEventResult CKickButton::onMouseCancel()
{
    if (isEditing())
    {
        value = fEntryState;
        if (isDirty())
            invalid();
        endEdit();
    }
    return kMouseEventHandled;
}

int32_t CKickButton::onKeyDown(VstKeyCode& keyCode)
{
    if (keyCode.modifier == 0 && keyCode.virt == VKEY_RETURN)
    {
        // Key repeat while Return is held starts no further edits.
        if (value != getMax())
        {
            beginEdit();
            value = getMax();
            invalid();
            valueChanged();
        }
        return 1;
    }
    return -1;
}

int32_t CKickButton::onKeyUp(VstKeyCode& keyCode)
{
    if (keyCode.modifier == 0 && keyCode.virt == VKEY_RETURN)
    {
        // A key-up with no matching press still reports the release. The extra endEdit is ignored
        // by CControl.
        value = getMin();
        invalid();
        valueChanged();
        endEdit();
        return 1;
    }
    return -1;
}

} // namespace VSTGUI
