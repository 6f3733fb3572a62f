/*
 * Text label that opens a TextEditOverlay as the frame's modal view for editing. Editing starts on
 * a left click (a double click with kDoubleClickStyle) or on Return or Enter. Losing focus commits
 * the overlay's text, and removal cancels it. commitText closes the overlay and, when the text has
 * changed, optionally parses it into the value through stringToValue before setting the text and
 * notifying the listener inside one edit.
 */
#include "vstgui/lib/controls/ctextedit.h"
#include "texteditoverlay.h"
#include "vstgui/lib/cframe.h"

namespace VSTGUI
{

CTextEdit::CTextEdit(const CRect& size, IControlListener* listener, int32_t tag, UTF8StringPtr text,
                     CBitmap* background, int32_t style)
    : CTextLabel(size, text, background, style)
{
    setListener(listener);
    this->tag = tag;
    setWantsFocus(true);
}

CTextEdit::~CTextEdit()
{
    if (overlay)
        overlay->detachOwner();
}

void CTextEdit::draw(CDrawContext* context)
{
    if (text.empty() && !placeholder.empty() && !(style & kNoTextStyle))
    {
        drawBack(context);
        const CColor saved = fontColor;
        CColor faded = fontColor;
        // The placeholder is drawn at half the font colour's alpha, and the colour is restored
        // afterwards so normal text is unaffected.
        faded.alpha = static_cast<uint8_t>(faded.alpha / 2);
        fontColor = faded;
        drawPlatformText(context, placeholder, getViewSize());
        fontColor = saved;
        setDirty(false);
        return;
    }
    if (secureStyle && !text.empty())
    {
        drawBack(context);
        // Secure style shows one asterisk per byte of the stored text.
        drawPlatformText(context, std::string(text.size(), '*'), getViewSize());
        setDirty(false);
        return;
    }
    CTextLabel::draw(context);
}

CMouseEventResult CTextEdit::onMouseDown(CPoint&, const CButtonState& buttons)
{
    if (!buttons.isLeftButton())
        return kMouseEventNotHandled;
    if ((style & kDoubleClickStyle) && !buttons.isDoubleClick())
        return kMouseEventNotHandled;
    beginTextEditing();
    return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
}

int32_t CTextEdit::onKeyDown(VstKeyCode& keyCode)
{
    if (!isEditingText() && keyCode.modifier == 0 &&
        (keyCode.virt == VKEY_RETURN || keyCode.virt == VKEY_ENTER))
    {
        beginTextEditing();
        return 1;
    }
    return -1;
}

void CTextEdit::takeFocus() {}

void CTextEdit::looseFocus()
{
    if (overlay)
        commitText(overlay->getText());
}

bool CTextEdit::removed(CView* parent)
{
    if (overlay)
        cancelEditing();
    return CTextLabel::removed(parent);
}

void CTextEdit::beginTextEditing()
{
    CFrame* frame = getFrame();
    if (overlay || !frame)
        return;
    CPoint tl = getViewSize().getTopLeft(), br = getViewSize().getBottomRight();
    localToFrame(tl);
    localToFrame(br);
    frame->frameToLocal(tl);
    frame->frameToLocal(br);
    // The overlay starts with the current text and is placed over the control in frame-local
    // coordinates.
    overlay = new TextEditOverlay(this, CRect(tl.x, tl.y, br.x, br.y), text);
    frame->setModalView(overlay);
    invalid();
}

void CTextEdit::endTextEditing()
{
    TextEditOverlay* o = overlay;
    // Cleared before detaching, so repeated or nested calls do nothing.
    overlay = nullptr;
    if (!o)
        return;
    o->detachOwner();
    // The modal view is released only if it is still this overlay.
    if (CFrame* frame = o->getFrame())
        if (frame->getModalView() == o)
            frame->setModalView(nullptr);
    invalid();
}

void CTextEdit::commitText(const std::string& newText)
{
    // Keeps the control alive through the listener call.
    SharedPointer<CTextEdit> keep(this);
    endTextEditing();
    if (newText == text)
        return;
    if (stringToValue)
    {
        float v = value;
        // The parsed value is applied only when the callback accepts the text; the text itself is
        // stored either way.
        if (stringToValue(newText.c_str(), v, this))
            setValue(v);
    }
    beginEdit();
    setText(newText);
    valueChanged();
    endEdit();
}

void CTextEdit::cancelEditing()
{
    endTextEditing();
}

void CTextEdit::editorTextChanged(const std::string& currentText)
{
    // With immediateTextChange set, every edit in the overlay is pushed to the text and the
    // listener as it happens.
    if (!immediateTextChange || currentText == text)
        return;
    beginEdit();
    setText(currentText);
    valueChanged();
    endEdit();
}

} // namespace VSTGUI
