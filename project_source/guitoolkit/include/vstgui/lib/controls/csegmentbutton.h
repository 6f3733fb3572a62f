/*
 * Segmented selector that keeps its segments in a vector, each with a name, two optional gradients
 * and a rectangle, and treats one of them as selected. The selection travels in the control's
 * value, so setValue, setValueNormalized, segmentIndexFor and the selected-segment accessors
 * convert between a value and an index. Segment rectangles belong to the layout:
 * updateSegmentSizes recomputes them, and both the view size and the horizontal or vertical style
 * feed that layout, which is why setViewSize and setStyle are out of line. Mouse, wheel and key
 * handlers are the user's ways in, and selectByUser is the helper for one user-made change.
 */
#pragma once
#include "../ccolor.h"
#include "../cdrawcontext.h"
#include "ccontrol.h"
#include <string>
#include <vector>

namespace VSTGUI
{

// A row (or column) of segments of which one is selected. The normalised value is
// selected / (segments − 1), so with min 0 and max segments − 1 the value is the index.
class CSegmentButton : public CControl
{
  public:
    enum class Style
    {
        kHorizontal,
        kVertical
    };
    enum class SelectionMode
    {
        kSingle,
        kSingleToggle
    };
    // The gradients are SharedPointer, so each segment shares ownership of them; the segment-wide
    // gradient and gradientHighlighted fields are raw pointers instead.
    struct Segment
    {
        std::string name;
        SharedPointer<CGradient> backgroundGradient;
        SharedPointer<CGradient> backgroundGradientHighlighted;
        CRect rect;
    };

    CSegmentButton(const CRect& size, IControlListener* listener = nullptr, int32_t tag = -1);
    ~CSegmentButton() override;

    // The default index ~0u is 4294967295, the largest uint32_t, so it stands apart from every
    // index a real vector of segments can have.
    bool addSegment(const Segment& segment, uint32_t index = ~0u);
    void removeSegment(uint32_t index);
    void removeAllSegments();
    uint32_t getNumSegments() const { return static_cast<uint32_t>(segments.size()); }
    const std::vector<Segment>& getSegments() const { return segments; }
    // The index is unsigned, so a negative int passed here arrives as a very large number.
    void setSelectedSegment(uint32_t index);
    uint32_t getSelectedSegment() const;

    void setStyle(Style s);
    Style getStyle() const { return style; }
    void setSelectionMode(SelectionMode m) { selectionMode = m; }
    SelectionMode getSelectionMode() const { return selectionMode; }
    void setTextColor(const CColor& c) { textColor = c; }
    CColor getTextColor() const { return textColor; }
    void setTextColorHighlighted(const CColor& c) { textColorHighlighted = c; }
    CColor getTextColorHighlighted() const { return textColorHighlighted; }
    void setFrameColor(const CColor& c) { frameColor = c; }
    CColor getFrameColor() const { return frameColor; }
    void setFrameWidth(CCoord w) { frameWidth = w; }
    CCoord getFrameWidth() const { return frameWidth; }
    void setRoundRadius(CCoord r) { roundRadius = r; }
    CCoord getRoundRadius() const { return roundRadius; }
    void setTextAlignment(CHoriTxtAlign a) { textAlignment = a; }
    CHoriTxtAlign getTextAlignment() const { return textAlignment; }
    void setTextMargin(CCoord m) { textMargin = m; }
    CCoord getTextMargin() const { return textMargin; }
    void setIconTextMargin(CCoord m) { iconTextMargin = m; }
    CCoord getIconTextMargin() const { return iconTextMargin; }
    void setFont(CFontDesc* f);
    CFontDesc* getFont() const { return font; }
    void setGradient(CGradient* g);
    CGradient* getGradient() const { return gradient; }
    void setGradientHighlighted(CGradient* g);
    CGradient* getGradientHighlighted() const { return gradientHighlighted; }

    void draw(CDrawContext* context) override;
    CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
    bool onWheel(const CPoint& where, const CMouseWheelAxis& axis, const float& distance,
                 const CButtonState& buttons) override;
    int32_t onKeyDown(VstKeyCode& keyCode) override;
    // The rectangles in segments depend on the view's size, so a resize cannot be left to the base
    // class alone.
    void setViewSize(const CRect& rect, bool invalidate = true) override;
    void setValue(float val) override;
    void setValueNormalized(float val) override;

  protected:
    void updateSegmentSizes();
    // Using the class's formula, four segments give normalised values 0, 1/3, 2/3 and 1 for
    // indices 0, 1, 2 and 3.
    uint32_t segmentIndexFor(float normalized) const;
    // A complete user edit to the given segment.
    void selectByUser(uint32_t index);

    std::vector<Segment> segments;
    Style style{Style::kHorizontal};
    SelectionMode selectionMode{SelectionMode::kSingle};
    CColor textColor{kBlackCColor};
    CColor textColorHighlighted{kWhiteCColor};
    CColor frameColor{kBlackCColor};
    CFontDesc* font{nullptr};
    // Raw pointers that start as null and are changed through setGradient and
    // setGradientHighlighted, which are out of line.
    CGradient* gradient{nullptr};
    CGradient* gradientHighlighted{nullptr};
    CCoord frameWidth{1.};
    CCoord roundRadius{5.};
    CCoord textMargin{0.};
    CCoord iconTextMargin{0.};
    CHoriTxtAlign textAlignment{kCenterText};
};

} // namespace VSTGUI
