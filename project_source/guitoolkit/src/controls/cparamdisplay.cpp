/*
 * Read-only value display that draws a background and then the value as text. The background is a
 * bitmap, a plain fill, or a rounded rectangle, with an optional frame and 3D edges. The text
 * comes from a valueToString callback when one is set and succeeds, and otherwise from printf
 * formatting. Subclasses reuse drawBack and drawPlatformText for their own text.
 */
#include "vstgui/lib/controls/cparamdisplay.h"
#include <cstdio>

namespace VSTGUI
{

CParamDisplay::CParamDisplay(const CRect& size, CBitmap* background, int32_t style)
    : CControl(size, nullptr, -1, background), style(style)
{
    setFont(kSystemFont);
    // The control is display-only, so it does not take keyboard focus by default.
    setWantsFocus(false);
}

CParamDisplay::~CParamDisplay()
{
    // Releases the owned font copy.
    setFont(nullptr);
}

void CParamDisplay::setFont(CFontDesc* f)
{
    // Copies, so the static built-in fonts are never reference counted.
    CFontDesc* copy = f ? new CFontDesc(*f) : nullptr;
    if (font)
        font->forget();
    font = copy;
    setDirty();
}

std::string CParamDisplay::getDisplayText() const
{
    std::string text;
    // The callback returns true when it has filled in the text; otherwise the number is formatted,
    // so 0.5 with precision 2 gives "0.50".
    if (valueToString && valueToString(value, text, const_cast<CParamDisplay*>(this)))
        return text;
    char buffer[64];
    std::snprintf(buffer, sizeof(buffer), "%.*f", static_cast<int>(valuePrecision),
                  static_cast<double>(value));
    return buffer;
}

void CParamDisplay::drawBack(CDrawContext* context)
{
    const CRect& r = getViewSize();
    if (getBackground())
        getBackground()->draw(context, r, getBackgroundOffset());
    else if (!getTransparency())
    {
        context->setFillColor(backColor);
        // The frame stroke is skipped for 3D and frameless styles, which draw their own edges or
        // none.
        const bool drawFrame = !(style & (k3DIn | k3DOut | kNoFrame)) && frameWidth > 0;
        context->setLineWidth(frameWidth);
        context->setFrameColor(frameColor);
        if (style & kRoundRectStyle)
        {
            CRect pr(r);
            // Insetting by half the line width keeps the stroke inside the view.
            pr.inset(frameWidth / 2., frameWidth / 2.);
            auto* path = context->createRoundRectGraphicsPath(pr, roundRectRadius);
            context->drawGraphicsPath(path, CDrawContext::kPathFilled);
            if (drawFrame)
                context->drawGraphicsPath(path, CDrawContext::kPathStroked);
            path->forget();
        }
        else
            context->drawRect(r, drawFrame ? kDrawFilledAndStroked : kDrawFilled);
    }
    if (style & (k3DIn | k3DOut))
    {
        // Light and dark edges; swapped for the sunken look.
        const CColor light = (style & k3DIn) ? frameColor : kWhiteCColor;
        const CColor dark = (style & k3DIn) ? kWhiteCColor : frameColor;
        context->setLineWidth(1);
        context->setFrameColor(light);
        context->drawLine({r.left, r.bottom - 1}, {r.left, r.top});
        context->drawLine({r.left, r.top}, {r.right - 1, r.top});
        context->setFrameColor(dark);
        context->drawLine({r.right - 1, r.top}, {r.right - 1, r.bottom - 1});
        context->drawLine({r.right - 1, r.bottom - 1}, {r.left, r.bottom - 1});
    }
}

void CParamDisplay::drawPlatformText(CDrawContext* context, const std::string& text, const CRect& rect)
{
    if (style & kNoTextStyle || text.empty())
        return;
    CRect textRect(rect);
    textRect.inset(textInset.x, textInset.y);
    context->setFont(font);
    if (style & kShadowText)
    {
        CRect shadow(textRect);
        // The shadow copy is drawn first, one pixel down and to the right, so the main text lands
        // on top of it.
        shadow.offset(1, 1);
        context->setFontColor(shadowColor);
        context->drawString(text.c_str(), shadow, horiTxtAlign, antialias);
    }
    context->setFontColor(fontColor);
    context->drawString(text.c_str(), textRect, horiTxtAlign, antialias);
}

void CParamDisplay::draw(CDrawContext* context)
{
    if (style & kNoDrawStyle)
    {
        // kNoDrawStyle still clears the dirty flag, just as a normal draw does.
        setDirty(false);
        return;
    }
    drawBack(context);
    drawPlatformText(context, getDisplayText(), getViewSize());
    setDirty(false);
}

} // namespace VSTGUI
