/*
 * Slider whose handle moves along a track between minPos and maxPos, or along the whole view when
 * those positions leave no room for the handle. Style bits choose the orientation and the
 * direction; isVertical looks only at the vertical bit. Mode and zoomFactor tune dragging.
 * startValue, startPos, grabDelta and oldButton are members, so they can outlast a single mouse
 * event. CHorizontalSlider and CVerticalSlider only add their orientation bit to whatever style
 * they are given.
 */
#pragma once
#include "../ccolor.h"
#include "ccontrol.h"

namespace VSTGUI
{

// A handle moving along a track between two positions; the value follows the handle.
class CSlider : public CControl
{
  public:
    enum Style
    {
        kHorizontal = 1 << 0,
        kVertical = 1 << 1,
        kLeft = 1 << 2,
        kRight = 1 << 3,
        kTop = 1 << 4,
        kBottom = 1 << 5
    };
    enum Mode
    {
        kTouchMode,
        kRelativeTouchMode,
        kFreeClickMode
    };

    CSlider(const CRect& size, IControlListener* listener, int32_t tag, int32_t iMinPos, int32_t iMaxPos,
            CBitmap* handle, CBitmap* background, const CPoint& offset = CPoint(0, 0),
            int32_t style = kLeft | kHorizontal);
    ~CSlider() override;

    void draw(CDrawContext* context) override;
    CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseUp(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseMoved(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseCancel() override;
    bool onWheel(const CPoint& where, const CMouseWheelAxis& axis, const float& distance,
                 const CButtonState& buttons) override;
    int32_t onKeyDown(VstKeyCode& keyCode) override;

    void setHandle(CBitmap* handle);
    CBitmap* getHandle() const { return handle; }
    void setOffsetHandle(const CPoint& p) { offsetHandle = p; }
    CPoint getOffsetHandle() const { return offsetHandle; }
    void setStyle(int32_t s) { style = s; }
    int32_t getStyle() const { return style; }
    void setMode(Mode m) { mode = m; }
    Mode getMode() const { return mode; }
    void setZoomFactor(float f) { zoomFactor = f; }
    float getZoomFactor() const { return zoomFactor; }
    void setDrawBackColor(const CColor& c) { backColor = c; }
    void setDrawValueColor(const CColor& c) { valueColor = c; }
    int32_t getMinPos() const { return minPos; }
    int32_t getMaxPos() const { return maxPos; }

  protected:
    // Only kVertical is tested, so a style with neither orientation bit counts as horizontal, and
    // one with both bits counts as vertical.
    bool isVertical() const { return (style & kVertical) != 0; }
    // Explicit positions count only when they leave room for the handle; otherwise the
    // handle travels the whole view.
    bool usesPositions() const { return maxPos - minPos > handleSize(); }
    // Value from a position along the track (view-local), honouring the direction style.
    float valueFromPosition(CCoord pos) const;
    // usesPositions compares against this size. With minPos 10, maxPos 40 and a handle of 20, the
    // difference 30 is larger, so the positions count; with maxPos 25 the difference 15 is not,
    // and the handle uses the whole view.
    CCoord handleSize() const;
    CCoord trackLength() const;

    CBitmap* handle{nullptr};
    CPoint offset;
    CPoint offsetHandle;
    int32_t minPos;
    // These are integers while handleSize is a CCoord, so in usesPositions the difference maxPos −
    // minPos is converted to CCoord before the comparison.
    int32_t maxPos;
    int32_t style;
    Mode mode{kFreeClickMode};
    float zoomFactor{10.f};
    CColor backColor{kGreyCColor};
    CColor valueColor{kWhiteCColor};
    float startValue{0.f};
    CCoord startPos{0.};
    CCoord grabDelta{0.};
    CButtonState oldButton;
};

class CHorizontalSlider : public CSlider
{
  public:
    // kHorizontal is ORed in, so callers pass only direction bits such as the default kLeft;
    // adding kVertical as well would still make isVertical true.
    CHorizontalSlider(const CRect& size, IControlListener* listener, int32_t tag, int32_t iMinPos,
                      int32_t iMaxPos, CBitmap* handle, CBitmap* background,
                      const CPoint& offset = CPoint(0, 0), int32_t style = kLeft)
        : CSlider(size, listener, tag, iMinPos, iMaxPos, handle, background, offset, style | kHorizontal)
    {
    }
};

class CVerticalSlider : public CSlider
{
  public:
    // kVertical is ORed in, so the default style becomes kBottom | kVertical, and the orientation
    // cannot be switched off through the argument.
    CVerticalSlider(const CRect& size, IControlListener* listener, int32_t tag, int32_t iMinPos,
                    int32_t iMaxPos, CBitmap* handle, CBitmap* background,
                    const CPoint& offset = CPoint(0, 0), int32_t style = kBottom)
        : CSlider(size, listener, tag, iMinPos, iMaxPos, handle, background, offset, style | kVertical)
    {
    }
};

} // namespace VSTGUI
