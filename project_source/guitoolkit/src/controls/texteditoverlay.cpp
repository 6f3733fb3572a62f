/*
 * Edits a line of UTF-8 text in place over a CTextEdit. Keys insert text, erase it and move a
 * caret that is a byte offset, kept on character boundaries by skipping continuation bytes. The
 * whole text starts selected, so the first typed character or erase replaces it. Each edit calls
 * the owner's editorTextChanged. Return, Enter or a click outside commits through commitText,
 * while Escape or removal from the frame cancels. owner is checked before each call because it can
 * be detached.
 */
#include "texteditoverlay.h"
#include "vstgui/lib/cdrawcontext.h"
#include "vstgui/lib/controls/ctextedit.h"

namespace VSTGUI
{
namespace
{

bool isContinuation(char c)
{
    // UTF-8 continuation bytes have the bit pattern 10xxxxxx.
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

std::string encodeUtf8(uint32_t cp)
{
    // Example: 0xE9 encodes as 0xC3 0xA9 (0xC0 | 3, then 0x80 | 0x29). Code points from 0x110000
    // up give an empty string, so nothing is inserted.
    std::string out;
    if (cp < 0x80)
        out += static_cast<char>(cp);
    else if (cp < 0x800)
    {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
    else if (cp < 0x10000)
    {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
    else if (cp < 0x110000)
    {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
    return out;
}

} // namespace

TextEditOverlay::TextEditOverlay(CTextEdit* owner, const CRect& rect, const std::string& text)
    : CView(rect), owner(owner), text(text), caret(text.size())
{
    setWantsFocus(true);
}

void TextEditOverlay::draw(CDrawContext* context)
{
    const CRect& r = getViewSize();
    context->setFillColor(kWhiteCColor);
    context->setFrameColor(CColor(60, 120, 220));
    context->setLineWidth(1);
    context->drawRect(r, kDrawFilledAndStroked);
    if (owner)
        context->setFont(owner->getFont());
    CRect textRect(r);
    textRect.inset(3, 0);
    if (allSelected && !text.empty())
    {
        // The selection band spans the width of the whole text, since selecting everything is the
        // only selection there is.
        CRect sel(textRect.left, r.top + 2, textRect.left + context->getStringWidth(text.c_str()),
                  r.bottom - 2);
        context->setFillColor(CColor(170, 200, 255));
        context->drawRect(sel, kDrawFilled);
    }
    context->setFontColor(kBlackCColor);
    context->drawString(text.c_str(), textRect, kLeftText);
    // The caret's x is the drawn width of the bytes before it.
    const CCoord x = textRect.left + context->getStringWidth(text.substr(0, caret).c_str());
    context->setFrameColor(kBlackCColor);
    context->drawLine(CPoint(x, r.top + 2), CPoint(x, r.bottom - 3));
    setDirty(false);
}

void TextEditOverlay::notifyChange()
{
    invalid();
    // Runs after every erase key even when nothing was removed, so the owner can receive unchanged
    // text.
    if (owner)
        owner->editorTextChanged(text);
}

void TextEditOverlay::insert(const std::string& utf8)
{
    if (allSelected)
    {
        text.clear();
        caret = 0;
        allSelected = false;
    }
    text.insert(caret, utf8);
    // encodeUtf8 yields whole characters, so moving by the inserted size keeps the caret on a
    // boundary.
    caret += utf8.size();
    notifyChange();
}

void TextEditOverlay::eraseBackward()
{
    if (allSelected)
    {
        text.clear();
        caret = 0;
        allSelected = false;
    }
    else if (caret > 0)
    {
        size_t start = caret - 1;
        // Example: "a" followed by a two-byte character is the bytes 61 C3 A9; with the caret at
        // 3, start moves from 2 to 1 and bytes 1..2 are erased.
        while (start > 0 && isContinuation(text[start]))
            --start;
        text.erase(start, caret - start);
        caret = start;
    }
    notifyChange();
}

void TextEditOverlay::eraseForward()
{
    if (allSelected)
    {
        text.clear();
        caret = 0;
        allSelected = false;
    }
    else if (caret < text.size())
    {
        size_t end = caret + 1;
        // Removes the lead byte at the caret together with its continuation bytes.
        while (end < text.size() && isContinuation(text[end]))
            ++end;
        text.erase(caret, end - caret);
    }
    notifyChange();
}

bool TextEditOverlay::removed(CView* parent)
{
    // owner is cleared before cancelEditing, so a second removal cancels nothing; the local
    // reference keeps this view alive while the owner reacts.
    SharedPointer<CView> keep(this);
    if (CTextEdit* o = owner)
    {
        owner = nullptr;
        o->cancelEditing();
    }
    return CView::removed(parent);
}

CMouseEventResult TextEditOverlay::onMouseDown(CPoint& where, const CButtonState&)
{
    // commitText or cancelEditing can take the overlay out of the frame and release it; the local
    // reference keeps it alive until return.
    SharedPointer<CView> keep(this);
    if (!getViewSize().pointInside(where))
    {
        // A click elsewhere ends the edit and keeps the typed text.
        if (owner)
            owner->commitText(text);
        return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
    }
    // A click inside does not place the caret at the pointer; it drops the selection and moves the
    // caret to the end.
    allSelected = false;
    caret = text.size();
    invalid();
    return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
}

int32_t TextEditOverlay::onKeyDown(VstKeyCode& keyCode)
{
    SharedPointer<CView> keep(this);
    switch (keyCode.virt)
    {
    case VKEY_RETURN:
    case VKEY_ENTER:
        if (owner)
            owner->commitText(text);
        return 1;
    case VKEY_ESCAPE:
        if (owner)
            owner->cancelEditing();
        return 1;
    case VKEY_BACK:
        eraseBackward();
        return 1;
    case VKEY_DELETE:
        eraseForward();
        return 1;
    case VKEY_LEFT:
        allSelected = false;
        // Decrements first and keeps stepping while on a continuation byte, so the caret lands on
        // a lead byte or 0.
        while (caret > 0 && isContinuation(text[--caret]))
            ;
        invalid();
        return 1;
    case VKEY_RIGHT:
        allSelected = false;
        // Steps one byte, then over continuation bytes, to the next lead byte or the end.
        if (caret < text.size())
            while (++caret < text.size() && isContinuation(text[caret]))
                ;
        invalid();
        return 1;
    case VKEY_HOME:
        allSelected = false;
        caret = 0;
        invalid();
        return 1;
    case VKEY_END:
        allSelected = false;
        caret = text.size();
        invalid();
        return 1;
    case VKEY_TAB:
        // Tab is swallowed, so focus does not move away from the editor.
        return 1;
    default:
        break;
    }
    // Control characters below 32 and shortcuts with Control or Command are not typed.
    if (keyCode.character >= 32 && !(keyCode.modifier & (MODIFIER_CONTROL | MODIFIER_COMMAND)))
    {
        insert(encodeUtf8(static_cast<uint32_t>(keyCode.character)));
        return 1;
    }
    return 1; // the editor is modal: other keys are swallowed
}

} // namespace VSTGUI
