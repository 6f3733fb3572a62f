/*
 * Draws a level meter from two bitmaps: the lit "on" image covers the part up to the level and the
 * "off" image covers the rest, with the split falling on a whole number of LEDs. Each draw lets
 * the shown level fall from the previous one by at most decreaseValue and stores it back as the
 * old value. The meter therefore decays across redraws but rises at once. The kHorizontal style
 * bit picks the orientation.
 */
#include "vstgui/lib/controls/cvumeter.h"
#include "vstgui/lib/cdrawcontext.h"
#include <algorithm>

namespace VSTGUI
{

CVuMeter::CVuMeter(const CRect& size, CBitmap* onBitmap, CBitmap* offBitmap, int32_t nbLed, int32_t style)
    : CControl(size, nullptr, -1, onBitmap), nbLed(nbLed), style(style), rectOn(size), rectOff(size)
{
    setOffBitmap(offBitmap);
    setWantsFocus(false);
}

CVuMeter::~CVuMeter()
{
    setOffBitmap(nullptr);
}

void CVuMeter::setOnBitmap(CBitmap* bitmap)
{
    setBackground(bitmap);
}

// The new bitmap is remembered before the old one is forgotten, so passing the current bitmap
// again does not release it.
void CVuMeter::setOffBitmap(CBitmap* bitmap)
{
    if (bitmap)
        bitmap->remember();
    if (offBitmap)
        offBitmap->forget();
    offBitmap = bitmap;
    setDirty();
}

void CVuMeter::setViewSize(const CRect& rect, bool invalidate)
{
    CControl::setViewSize(rect, invalidate);
    rectOn = rectOff = rect;
}

void CVuMeter::draw(CDrawContext* context)
{
    CBitmap* onBitmap = getOnBitmap();
    if (!onBitmap)
        return;
    CRect on(rectOn), off(rectOff);
    CPoint pointOn, pointOff;
    bounceValue();
    // The shown level falls by at most decreaseValue per redraw.
    float shown = std::max(getOldValue() - decreaseValue, value);
    setOldValue(shown);
    shown = getRange() != 0.f ? (shown - getMin()) / getRange() : 0.f;
    // At least one LED, so a zero or negative count cannot divide by zero below.
    const int32_t leds = std::max(nbLed, 1);
    if (style & kHorizontal)
    {
        // Example: with 10 LEDs and a normalized level of 0.47, k = int(4.7 + 0.5) = 5, so the on
        // image is cut at half its width.
        const auto k = static_cast<int32_t>(leds * shown + 0.5f);
        const CCoord tmp = static_cast<CCoord>(static_cast<float>(k) / leds * onBitmap->getWidth());
        pointOff = CPoint(tmp, 0);
        off.left += tmp;
        on.right = tmp + rectOn.left;
    }
    else
    {
        // Vertically the count is taken from the top, so the on image starts lower as the level
        // falls.
        const auto k = static_cast<int32_t>(leds * (1.f - shown) + 0.5f);
        const CCoord tmp = static_cast<CCoord>(static_cast<float>(k) / leds * onBitmap->getHeight());
        pointOn = CPoint(0, tmp);
        off.bottom = tmp + rectOff.top;
        on.top += tmp;
    }
    if (offBitmap)
        offBitmap->draw(context, off, pointOff);
    onBitmap->draw(context, on, pointOn);
    // Only the view flag: the old value carries the decay, not the last drawn value.
    CView::setDirty(false);
}

} // namespace VSTGUI
