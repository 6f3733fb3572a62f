#include "cvumeterex.h"
#include "vstgui/lib/cdrawcontext.h"

#include <algorithm>
#include <cmath>

namespace VSTGUI
{
namespace
{
// Pixels of `size` lit by k of n LEDs; less than one pixel counts as none.
CCoord ledPixels(int32_t k, CCoord size, int32_t n)
{
    const auto p = static_cast<int64_t>(size * k / n + 0.5);
    return p < 1 ? 0. : static_cast<CCoord>(p);
}

int32_t ledCount(int32_t n, float level)
{
    return static_cast<int32_t>(static_cast<float>(n) * level + 0.5f);
}
} // namespace

CVuMeterEx::CVuMeterEx(const CRect& size, CBitmap* onBitmap, CBitmap* offBitmap, int32_t nbLed, bool inverted,
                       bool analogStyle, int32_t style)
    : CVuMeter(size, onBitmap, offBitmap, nbLed, style), inverted(inverted), analogStyle(analogStyle)
{
}

void CVuMeterEx::setupDetector(float rate, float attackMs, float releaseMs, bool analogTimeConstant,
                               int32_t detectMode, bool logOutput)
{
    detector.setup(rate, attackMs, releaseMs, analogTimeConstant, detectMode, logOutput);
}

void CVuMeterEx::setAnalogFrames(double frameHeightPixels, double zeroFrameIndex, double frames)
{
    frameHeight = frameHeightPixels;
    zeroFrame = zeroFrameIndex;
    frameCount = frames;
}

float CVuMeterEx::decayedValue()
{
    const float shown = std::max(value, getOldValue() - decreaseValue);
    setOldValue(shown);
    return shown;
}

void CVuMeterEx::draw(CDrawContext* context)
{
    CBitmap* onBitmap = getOnBitmap();
    if (!onBitmap)
        return;
    if (analogStyle)
        drawNeedle(context, onBitmap);
    else
        drawBar(context, onBitmap);
    // Only the view's flag: the old value carries the fall-off, not the last drawn value.
    CView::setDirty(false);
}

void CVuMeterEx::drawBar(CDrawContext* context, CBitmap* onBitmap)
{
    CRect on(getViewSize()), off(getViewSize());
    CPoint onOffset, offOffset;
    bounceValue();
    float f;
    if (nbLed == 2)
    {
        f = value < 0.5f ? 0.f : 1.f; // a two-state lamp: no fall-off, no smoothing
        setOldValue(value);           // so an unchanged lamp is not drawn again
    }
    else
        f = detector.step(decayedValue());
    // A meter without LEDs has no steps to light.
    const int32_t n = std::max(nbLed, 1);
    if (style & kHorizontal)
    {
        const CCoord width = onBitmap->getWidth();
        if (!inverted)
        {
            const CCoord p = ledPixels(ledCount(n, getMin() + f), width, n);
            on.right = on.left + p;
            off.left += p;
            offOffset.x = p;
        }
        else
        {
            const CCoord p = ledPixels(ledCount(n, getMax() - f), width, n);
            off.right = off.left + p;
            on.left += p;
            onOffset.x = p;
        }
    }
    else
    {
        const CCoord height = onBitmap->getHeight();
        if (!inverted)
        {
            // Grows from the bottom.
            const CCoord p = ledPixels(ledCount(n, getMax() - f), height, n);
            off.bottom = off.top + p;
            on.top += p;
            onOffset.y = p;
        }
        else
        {
            // Grows from the top.
            const CCoord p = ledPixels(ledCount(n, f), height, n);
            on.bottom = on.top + p;
            off.top += p;
            offOffset.y = p;
        }
    }
    if (CBitmap* offBitmap = getOffBitmap())
        offBitmap->draw(context, off, offOffset, 1.f);
    onBitmap->draw(context, on, onOffset, 1.f);
}

void CVuMeterEx::drawNeedle(CDrawContext* context, CBitmap* strip)
{
    bounceValue();
    const float shown = decayedValue();
    const float d = detector.step(shown);
    int64_t y = 0;
    // Without frames there is no rest position to compute, and a size that is no number gives no
    // position; the first frame is shown.
    const double h = inverted ? (zeroFrame / frameCount) * (1. - d) : d;
    const double t = (frameCount - 1.) * frameHeight * h;
    if (shown >= 0.f && frameHeight > 0. && frameCount > 0. && std::isfinite(t))
    {
        // Beyond the strip there is nothing to show; the bound also keeps the conversion defined.
        y = static_cast<int64_t>(std::floor(std::min(t, strip->getHeight())));
        const auto frame = static_cast<int64_t>(frameHeight);
        if (frame > 0)
            y -= y % frame;
    }
    strip->draw(context, getViewSize(), CPoint(0, static_cast<CCoord>(y)), 1.f);
}

} // namespace VSTGUI
