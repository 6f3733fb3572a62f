/*
 * Push button with a text title drawn over a rounded, gradient-filled shape. It works in kick
 * style, which fires the maximum then the minimum and rests at the minimum, or in on-off style,
 * which toggles. A mouse press opens an edit and records fEntryState; moves update the shown state
 * live, onMouseUp reports it and onMouseCancel restores fEntryState. Keyboard activation performs
 * the same change within one edit.
 */
#include "vstgui/lib/controls/ctextbutton.h"

namespace VSTGUI
{

CTextButton::CTextButton(const CRect& size, IControlListener* listener, int32_t tag, UTF8StringPtr title,
                         Style style)
    : CControl(size, listener, tag), title(title ? title : ""), style(style)
{
    setFont(kSystemFont);
    setGradient(owned(CGradient::create(0, 1, CColor(220, 220, 220), CColor(180, 180, 180))));
    setGradientHighlighted(owned(CGradient::create(0, 1, CColor(180, 180, 180), CColor(120, 120, 120))));
    // Return and Space activate the button, so it accepts focus.
    setWantsFocus(true);
}

CTextButton::~CTextButton()
{
    setFont(nullptr);
    setGradient(nullptr);
    setGradientHighlighted(nullptr);
}

template <class T> static void assignRef(T*& member, T* value)
{
    if (value)
        value->remember();
    if (member)
        member->forget();
    member = value;
}

void CTextButton::setFont(CFontDesc* f)
{
    // Built-in fonts are static; copy so reference counting never touches them.
    assignRef(font, f ? new CFontDesc(*f) : nullptr);
    // assignRef adds a reference to the fresh copy; this forget balances it, so the member is left
    // holding the copy's original reference.
    if (font)
        font->forget();
}

void CTextButton::setGradient(CGradient* g)
{
    assignRef(gradient, g);
}
void CTextButton::setGradientHighlighted(CGradient* g)
{
    assignRef(gradientHighlighted, g);
}

void CTextButton::setStyle(Style s)
{
    style = s;
    invalid();
}

void CTextButton::drawButton(CDrawContext* context, bool highlighted)
{
    CRect r(getViewSize());
    // The half-width inset keeps the frame stroke inside the view.
    r.inset(frameWidth / 2., frameWidth / 2.);
    auto* path = context->createRoundRectGraphicsPath(r, roundRadius);
    if (CGradient* g = highlighted ? gradientHighlighted : gradient)
        context->fillLinearGradient(path, *g, r.getTopLeft(), r.getBottomLeft());
    if (frameWidth > 0)
    {
        context->setLineWidth(frameWidth);
        context->setFrameColor(highlighted ? frameColorHighlighted : frameColor);
        context->drawGraphicsPath(path, CDrawContext::kPathStroked);
    }
    path->forget();
    if (!title.empty())
    {
        context->setFont(font);
        context->setFontColor(highlighted ? textColorHighlighted : textColor);
        CRect textRect(getViewSize());
        // The text is inset by half the corner radius so it clears the rounded ends.
        textRect.inset(roundRadius / 2., 0);
        context->drawString(title.c_str(), textRect, horiTxtAlign);
    }
}

void CTextButton::draw(CDrawContext* context)
{
    bounceValue();
    // The button is drawn highlighted only while the value sits at the maximum.
    drawButton(context, value == getMax());
    setDirty(false);
}

CMouseEventResult CTextButton::onMouseDown(CPoint& where, const CButtonState& buttons)
{
    if (!buttons.isLeftButton())
        return kMouseEventNotHandled;
    fEntryState = value;
    beginEdit();
    // Delegating to onMouseMoved sets the pressed look immediately.
    return onMouseMoved(where, buttons);
}

CMouseEventResult CTextButton::onMouseMoved(CPoint& where, const CButtonState& buttons)
{
    if (!isEditing() || !buttons.isLeftButton())
        return kMouseEventHandled;
    const bool inside = getViewSize().pointInside(where);
    // Kick style is pressed only while the pointer is inside. On-off style shows the flipped entry
    // state while inside and reverts when outside, so dragging off cancels the toggle.
    if (style == kKickStyle)
        value = inside ? getMax() : getMin();
    else
        value = inside ? (fEntryState == getMax() ? getMin() : getMax()) : fEntryState;
    if (isDirty())
        invalid();
    return kMouseEventHandled;
}

CMouseEventResult CTextButton::onMouseUp(CPoint&, const CButtonState&)
{
    if (isEditing())
    {
        if (value != fEntryState)
        {
            valueChanged();
            // Kick buttons report the press and then the release, so the listener sees the maximum
            // followed by the minimum.
            if (style == kKickStyle)
            {
                value = getMin();
                valueChanged();
            }
            if (isDirty())
                invalid();
        }
        endEdit();
    }
    return kMouseEventHandled;
}

CMouseEventResult CTextButton::onMouseCancel()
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

int32_t CTextButton::onKeyDown(VstKeyCode& keyCode)
{
    if (keyCode.modifier == 0 && (keyCode.virt == VKEY_RETURN || keyCode.virt == VKEY_SPACE))
    {
        beginEdit();
        if (style == kKickStyle)
        {
            // This is the same pulse as a click, inside a single edit.
            value = getMax();
            valueChanged();
            value = getMin();
            valueChanged();
        }
        else
        {
            value = value == getMax() ? getMin() : getMax();
            valueChanged();
        }
        invalid();
        endEdit();
        return 1;
    }
    return -1;
}

} // namespace VSTGUI
