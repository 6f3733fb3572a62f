/*
 * Stores a label's text, turning a null pointer into the empty string; setting text equal to the
 * current text causes no redraw.
 */
#include "vstgui/lib/controls/ctextlabel.h"

namespace VSTGUI
{

CTextLabel::CTextLabel(const CRect& size, UTF8StringPtr text, CBitmap* background, int32_t style)
    : CParamDisplay(size, background, style), text(text ? text : "")
{
}

void CTextLabel::setText(UTF8StringPtr newText)
{
    const std::string t = newText ? newText : "";
    if (t == text)
        return;
    text = t;
    setDirty(true);
    invalid();
}

} // namespace VSTGUI
