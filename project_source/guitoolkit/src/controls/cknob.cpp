/*
 * Draws knobs. CKnob paints the background and an optional corona arc up to the value. It then
 * draws a handle at the point valueToPoint gives: a bitmap, a circle, or a shadowed line from the
 * centre. CAnimKnob instead draws one frame of a vertically stacked strip bitmap, chosen from the
 * normalised value. Its frame count is derived from the bitmap height divided by the height of one
 * image.
 */
#include "vstgui/lib/controls/cknob.h"
#include "vstgui/lib/cdrawcontext.h"
#include <cmath>

namespace VSTGUI
{

CKnob::CKnob(const CRect& size, IControlListener* listener, int32_t tag, CBitmap* background, CBitmap* handle,
             const CPoint& offset, int32_t drawStyle)
    : CKnobBase(size, listener, tag, background), drawStyle(drawStyle), offset(offset)
{
    setHandleBitmap(handle);
}

CKnob::~CKnob()
{
    setHandleBitmap(nullptr);
}

void CKnob::setHandleBitmap(CBitmap* bitmap)
{
    // Taking the new reference before releasing the old one keeps the bitmap alive when the same
    // one is set again. The destructor passes nullptr to release it.
    if (bitmap)
        bitmap->remember();
    if (handleBitmap)
        handleBitmap->forget();
    handleBitmap = bitmap;
}

void CKnob::draw(CDrawContext* context)
{
    if (getBackground())
        getBackground()->draw(context, getViewSize(), offset);
    CPoint where;
    valueToPoint(where);
    const CPoint origin(getViewSize().getWidth() / 2., getViewSize().getHeight() / 2.);
    if (drawStyle & kCoronaDrawing)
    {
        CRect r(getViewSize());
        r.inset(coronaInset, coronaInset);
        // Angles are kept in radians but arcs take degrees. With kCoronaFromCenter the arc starts
        // at the middle of the sweep instead of its start.
        const double a1 = startAngle * 180. / M_PI, range = rangeAngle * 180. / M_PI;
        const double from = (drawStyle & kCoronaFromCenter) ? a1 + range / 2. : a1;
        const double to = a1 + getValueNormalized() * range;
        auto* path = context->createGraphicsPath();
        // The smaller angle goes first, so the arc draws whichever side of its start the value
        // lies.
        path->addArc(r, std::min(from, to), std::max(from, to), true);
        context->setFrameColor(coronaColor);
        context->setLineWidth(handleLineWidth);
        context->drawGraphicsPath(path, CDrawContext::kPathStroked);
        path->forget();
    }
    if (handleBitmap)
    {
        const CPoint hs(handleBitmap->getWidth(), handleBitmap->getHeight());
        // valueToPoint is relative to the view, so the handle rect is centred there and then moved
        // by the view's origin.
        CRect r(where.x - hs.x / 2., where.y - hs.y / 2., where.x + hs.x / 2., where.y + hs.y / 2.);
        r.offset(getViewSize().left, getViewSize().top);
        handleBitmap->draw(context, r);
    }
    else if (!(drawStyle & kSkipHandleDrawing))
    {
        CPoint a(origin), b(where);
        a.offset(getViewSize().left, getViewSize().top);
        b.offset(getViewSize().left, getViewSize().top);
        context->setLineWidth(handleLineWidth);
        if (drawStyle & kHandleCircleDrawing)
        {
            // At least 2 pixels, so a thin line width still gives a visible dot.
            const CCoord r = std::max<CCoord>(2., handleLineWidth * 2.);
            context->setFillColor(colorHandle);
            context->setFrameColor(colorShadowHandle);
            context->drawEllipse(CRect(b.x - r, b.y - r, b.x + r, b.y + r), kDrawFilledAndStroked);
        }
        else
        {
            // The shadow goes first, one pixel down and right, so the handle line drawn next
            // covers it.
            context->setFrameColor(colorShadowHandle);
            context->drawLine(CPoint(a.x + 1, a.y + 1), CPoint(b.x + 1, b.y + 1));
            context->setFrameColor(colorHandle);
            context->drawLine(a, b);
        }
    }
    setDirty(false);
}

CAnimKnob::CAnimKnob(const CRect& size, IControlListener* listener, int32_t tag, CBitmap* background,
                     const CPoint& offset)
    : CKnob(size, listener, tag, background, nullptr, offset)
{
    heightOfOneImage = size.getHeight();
    // The base constructors' setBackground call does not reach this class's override. So the frame
    // count is derived here.
    autoComputeHeightOfOneImage();
}

CAnimKnob::CAnimKnob(const CRect& size, IControlListener* listener, int32_t tag, int32_t subPixmaps,
                     CCoord heightOfOneImage, CBitmap* background, const CPoint& offset)
    : CKnob(size, listener, tag, background, nullptr, offset)
{
    this->subPixmaps = subPixmaps;
    this->heightOfOneImage = heightOfOneImage;
}

void CAnimKnob::setBackground(CBitmap* background)
{
    CKnob::setBackground(background);
    if (heightOfOneImage == 0)
        heightOfOneImage = getViewSize().getHeight();
    // For example, a 550-pixel strip with 50-pixel images gives 11 frames.
    if (background && heightOfOneImage > 0)
        subPixmaps = static_cast<int32_t>(background->getHeight() / heightOfOneImage);
}

void CAnimKnob::setHeightOfOneImage(const CCoord& height)
{
    IMultiBitmapControl::setHeightOfOneImage(height);
    // Keeps the frame count in step with the new image height.
    if (getBackground() && heightOfOneImage > 0)
        setNumSubPixmaps(static_cast<int32_t>(getBackground()->getHeight() / heightOfOneImage));
}

void CAnimKnob::autoComputeHeightOfOneImage()
{
    if (getBackground() && heightOfOneImage > 0)
        subPixmaps = static_cast<int32_t>(getBackground()->getHeight() / heightOfOneImage);
}

void CAnimKnob::draw(CDrawContext* context)
{
    if (getBackground())
    {
        CPoint where(0, 0);
        const float val = getValueNormalized();
        if (val >= 0.f && heightOfOneImage > 0. && subPixmaps > 0)
        {
            // Worked example: 50-pixel images, 11 frames, value 0.37. tmp is 500 and y is
            // floor(185) = 185, which the snap below lowers to 150, the fourth frame.
            // inverseBitmap reads the strip backwards.
            const CCoord tmp = heightOfOneImage * (subPixmaps - 1);
            where.y = std::floor((inverseBitmap ? 1. - val : val) * tmp);
            const auto h = static_cast<int64_t>(heightOfOneImage);
            if (h > 0)
                where.y -= static_cast<int64_t>(where.y) % h;
        }
        getBackground()->draw(context, getViewSize(), where);
    }
    setDirty(false);
}

} // namespace VSTGUI
