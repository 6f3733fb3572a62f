/*
 * Row or column of equal-sized segments, one of which is selected, with the selection stored in
 * the control's normalized value. Every change to the segment list, the style or the view size
 * recomputes the segment rectangles in view-local coordinates, and both hit testing and drawing
 * rely on them. Clicks, the wheel and the arrow keys all go through selectByUser, which wraps the
 * value change in an edit and skips selections that change nothing. Fonts are copied when set, and
 * gradients are reference counted through assignRef.
 */
#include "vstgui/lib/controls/csegmentbutton.h"
#include <algorithm>
#include <cmath>

namespace VSTGUI
{

CSegmentButton::CSegmentButton(const CRect& size, IControlListener* listener, int32_t tag)
    : CControl(size, listener, tag)
{
    setFont(kSystemFont);
    setGradient(owned(CGradient::create(0, 1, CColor(220, 220, 220), CColor(180, 180, 180))));
    // The default gradients are top-to-bottom grey fades; the highlighted one is darker and marks
    // the selected segment.
    setGradientHighlighted(owned(CGradient::create(0, 1, CColor(180, 180, 180), CColor(100, 100, 100))));
}

CSegmentButton::~CSegmentButton()
{
    // Passing null releases the owned font copy and both gradients.
    setFont(nullptr);
    setGradient(nullptr);
    setGradientHighlighted(nullptr);
}

template <class T> static void assignRef(T*& member, T* v)
{
    // Remembering the new object before forgetting the old one keeps it alive when the same object
    // is assigned again.
    if (v)
        v->remember();
    if (member)
        member->forget();
    member = v;
}

void CSegmentButton::setFont(CFontDesc* f)
{
    // Copies the description, so the control owns its font independently of the caller.
    CFontDesc* copy = f ? new CFontDesc(*f) : nullptr;
    if (font)
        font->forget();
    font = copy;
    setDirty();
}

void CSegmentButton::setGradient(CGradient* g)
{
    assignRef(gradient, g);
    setDirty();
}

void CSegmentButton::setGradientHighlighted(CGradient* g)
{
    assignRef(gradientHighlighted, g);
    setDirty();
}

bool CSegmentButton::addSegment(const Segment& segment, uint32_t index)
{
    // An index at or past the end appends the segment.
    if (index >= segments.size())
        segments.push_back(segment);
    else
        segments.insert(segments.begin() + index, segment);
    updateSegmentSizes();
    return true;
}

void CSegmentButton::removeSegment(uint32_t index)
{
    if (index < segments.size())
        segments.erase(segments.begin() + index);
    updateSegmentSizes();
}

void CSegmentButton::removeAllSegments()
{
    segments.clear();
    updateSegmentSizes();
}

void CSegmentButton::setStyle(Style s)
{
    style = s;
    updateSegmentSizes();
}

void CSegmentButton::setViewSize(const CRect& rect, bool invalidate)
{
    CControl::setViewSize(rect, invalidate);
    updateSegmentSizes();
}

// Segment rectangles are local to the view (origin at its top-left).
void CSegmentButton::updateSegmentSizes()
{
    if (segments.empty())
        return;
    const CCoord n = static_cast<CCoord>(segments.size());
    // Three segments across a 300-pixel-wide view get the x ranges 0–100, 100–200 and 200–300.
    const CCoord w = getViewSize().getWidth(), h = getViewSize().getHeight();
    for (size_t i = 0; i < segments.size(); ++i)
    {
        const CCoord k = static_cast<CCoord>(i);
        segments[i].rect = style == Style::kHorizontal ? CRect(w * k / n, 0, w * (k + 1) / n, h)
                                                       : CRect(0, h * k / n, w, h * (k + 1) / n);
    }
    setDirty();
}

uint32_t CSegmentButton::segmentIndexFor(float normalized) const
{
    if (segments.empty())
        return 0;
    const float last = static_cast<float>(segments.size() - 1);
    // Rounds to the nearest segment: with four segments, 0.5 maps to floor(1.5 + 0.5) = 2.
    const float index = std::floor(std::clamp(normalized, 0.f, 1.f) * last + 0.5f);
    return static_cast<uint32_t>(std::min(index, last));
}

uint32_t CSegmentButton::getSelectedSegment() const
{
    return segmentIndexFor(getValueNormalized());
}

void CSegmentButton::setSelectedSegment(uint32_t index)
{
    if (index >= segments.size())
        return;
    // Spaces the segments evenly over 0 to 1, so segment 2 of four is stored as 2/3; a single
    // segment avoids dividing by zero.
    const float n = segments.size() > 1 ? static_cast<float>(segments.size() - 1) : 1.f;
    CControl::setValueNormalized(static_cast<float>(index) / n);
    invalid();
}

void CSegmentButton::setValue(float val)
{
    CControl::setValue(val);
    setDirty();
}

void CSegmentButton::setValueNormalized(float val)
{
    CControl::setValueNormalized(val);
    setDirty();
}

void CSegmentButton::selectByUser(uint32_t index)
{
    // An out-of-range or already selected segment produces no edit and no listener call.
    if (index >= segments.size() || index == getSelectedSegment())
        return;
    beginEdit();
    setSelectedSegment(index);
    valueChanged();
    endEdit();
    invalid();
}

CMouseEventResult CSegmentButton::onMouseDown(CPoint& where, const CButtonState& buttons)
{
    if (!buttons.isLeftButton())
        return kMouseEventNotHandled;
    CPoint local(where);
    // Moves the click into view-local coordinates to match the segment rectangles.
    local.offset(-getViewSize().left, -getViewSize().top);
    for (uint32_t i = 0; i < segments.size(); ++i)
    {
        if (!segments[i].rect.pointInside(local))
            continue;
        // In single-toggle mode, clicking the selected segment advances to the next one and wraps
        // around, for example from 2 to 0 with three segments.
        if (selectionMode == SelectionMode::kSingleToggle && i == getSelectedSegment())
            selectByUser((i + 1) % getNumSegments());
        else
            selectByUser(i);
        break;
    }
    return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
}

bool CSegmentButton::onWheel(const CPoint&, const CMouseWheelAxis&, const float& distance,
                             const CButtonState&)
{
    if (!getMouseEnabled() || distance == 0.f || segments.empty())
        return false;
    // A positive wheel distance moves to the next segment; steps past either end are ignored, but
    // the event still counts as handled.
    const int64_t next = static_cast<int64_t>(getSelectedSegment()) + (distance > 0 ? 1 : -1);
    if (next >= 0 && next < static_cast<int64_t>(segments.size()))
        selectByUser(static_cast<uint32_t>(next));
    return true;
}

int32_t CSegmentButton::onKeyDown(VstKeyCode& keyCode)
{
    if (keyCode.modifier != 0 || segments.empty())
        return -1;
    int64_t step = 0;
    // Left and Up go back and Right and Down go forward, so the keys work for both layouts.
    if (keyCode.virt == VKEY_LEFT || keyCode.virt == VKEY_UP)
        step = -1;
    else if (keyCode.virt == VKEY_RIGHT || keyCode.virt == VKEY_DOWN)
        step = 1;
    else
        return -1;
    const int64_t next = static_cast<int64_t>(getSelectedSegment()) + step;
    if (next >= 0 && next < static_cast<int64_t>(segments.size()))
        selectByUser(static_cast<uint32_t>(next));
    return 1;
}

void CSegmentButton::draw(CDrawContext* context)
{
    const CRect& vs = getViewSize();
    // Translates drawing so the segment rectangles, which are view-local, line up with the view.
    CDrawContext::Transform local(*context, CGraphicsTransform().translate(vs.left, vs.top));
    CRect outline(0, 0, vs.getWidth(), vs.getHeight());
    outline.inset(frameWidth / 2., frameWidth / 2.);
    const uint32_t selected = getSelectedSegment();
    auto* whole = context->createRoundRectGraphicsPath(outline, roundRadius);
    // The whole-button gradient is laid down first, and unselected segments without their own
    // gradient show it through.
    if (gradient)
        context->fillLinearGradient(whole, *gradient, outline.getTopLeft(), outline.getBottomLeft());
    for (uint32_t i = 0; i < segments.size(); ++i)
    {
        const Segment& s = segments[i];
        const bool on = i == selected;
        // A selected segment uses its own highlighted gradient or falls back to the shared one; an
        // unselected segment draws only a gradient of its own.
        CGradient* g = on ? (s.backgroundGradientHighlighted ? s.backgroundGradientHighlighted.get()
                                                             : gradientHighlighted)
                          : (s.backgroundGradient ? s.backgroundGradient.get() : nullptr);
        if (g)
        {
            CRect r(s.rect);
            // Clipped to the outline so the fills stay inside the frame stroke.
            r.bound(outline);
            // The end segments follow the rounded outline.
            const bool endSegment = i == 0 || i + 1 == segments.size();
            auto* path = endSegment ? context->createRoundRectGraphicsPath(r, roundRadius)
                                    : context->createGraphicsPath();
            if (!endSegment)
                path->addRect(r);
            context->fillLinearGradient(path, *g, r.getTopLeft(), r.getBottomLeft());
            path->forget();
        }
        // A divider goes at the leading edge of every segment after the first, snapped down to a
        // whole pixel.
        if (i > 0 && frameWidth > 0)
        {
            context->setFrameColor(frameColor);
            context->setLineWidth(frameWidth);
            if (style == Style::kHorizontal)
                context->drawLine(CPoint(std::floor(s.rect.left), outline.top),
                                  CPoint(std::floor(s.rect.left), outline.bottom - 1));
            else
                context->drawLine(CPoint(outline.left, std::floor(s.rect.top)),
                                  CPoint(outline.right - 1, std::floor(s.rect.top)));
        }
        CRect textRect(s.rect);
        textRect.inset(textMargin, 0);
        context->setFont(font);
        context->setFontColor(on ? textColorHighlighted : textColor);
        context->drawString(s.name.c_str(), textRect, textAlignment);
    }
    if (frameWidth > 0)
    {
        context->setFrameColor(frameColor);
        context->setLineWidth(frameWidth);
        // The outline is stroked last so it sits over the segment fills.
        context->drawGraphicsPath(whole, CDrawContext::kPathStroked);
    }
    whole->forget();
    setDirty(false);
}

} // namespace VSTGUI
