#pragma once
#include "../ccolor.h"
#include "ccontrol.h"
#include "imultibitmapcontrol.h"

namespace VSTGUI
{

// Rotary controls: angle range, circular and linear dragging, wheel and arrow keys.
class CKnobBase : public CControl
{
  public:
    CKnobBase(const CRect& size, IControlListener* listener, int32_t tag, CBitmap* background);

    CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseUp(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseMoved(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseCancel() override;
    bool onWheel(const CPoint& where, const CMouseWheelAxis& axis, const float& distance,
                 const CButtonState& buttons) override;
    int32_t onKeyDown(VstKeyCode& keyCode) override;

    // Angles in radians: 0 points right, growing clockwise on screen.
    void setStartAngle(float val);
    float getStartAngle() const { return startAngle; }
    void setRangeAngle(float val);
    float getRangeAngle() const { return rangeAngle; }
    void setZoomFactor(float val) { zoomFactor = val; }
    float getZoomFactor() const { return zoomFactor; }
    void setInsetValue(CCoord val) { inset = val; }
    CCoord getInsetValue() const { return inset; }

    // Value for a point in view-local coordinates (circular mode).
    virtual float valueFromPoint(CPoint& point) const;
    virtual bool valueToPoint(CPoint& point) const;

  protected:
    int32_t effectiveKnobMode() const;
    // One wheel notch or arrow key: a wheel increment (a tenth of it when fine) as one complete edit.
    void stepValue(float distance, bool fine);
    // The drag itself, for knobs that gate mouse events their own way: a press (after beginEdit)
    // records where the drag starts and picks linear or circular mode; each move then sets the value
    // and reports the change.
    void startDrag(const CPoint& where, const CButtonState& buttons);
    void dragTo(const CPoint& where, const CButtonState& buttons);

    float startAngle;
    float rangeAngle;
    float zoomFactor{1.5f};
    CCoord inset{3};

    struct DragState
    {
        CPoint firstPoint;
        CPoint lastPoint;
        float startValue{0.f};
        float entryValue{0.f};
        float range{200.f};
        float coef{0.f};
        CButtonState oldButton;
        bool linear{false};
    } drag;
};

// A knob drawn with a handle line (and optional corona) over an optional background.
class CKnob : public CKnobBase
{
  public:
    enum DrawStyle
    {
        kLegacyHandleLineDrawing = 0,
        kHandleCircleDrawing = 1 << 0,
        kCoronaDrawing = 1 << 1,
        kCoronaFromCenter = 1 << 2,
        kCoronaInverted = 1 << 3,
        kCoronaLineDashDot = 1 << 4,
        kCoronaOutline = 1 << 5,
        kCoronaLineCapButt = 1 << 6,
        kSkipHandleDrawing = 1 << 7
    };

    CKnob(const CRect& size, IControlListener* listener, int32_t tag, CBitmap* background,
          CBitmap* handle = nullptr, const CPoint& offset = CPoint(0, 0), int32_t drawStyle = 0);

    void draw(CDrawContext* context) override;

    void setDrawStyle(int32_t s) { drawStyle = s; }
    int32_t getDrawStyle() const { return drawStyle; }
    void setColorHandle(const CColor& c) { colorHandle = c; }
    CColor getColorHandle() const { return colorHandle; }
    void setColorShadowHandle(const CColor& c) { colorShadowHandle = c; }
    CColor getColorShadowHandle() const { return colorShadowHandle; }
    void setCoronaColor(const CColor& c) { coronaColor = c; }
    CColor getCoronaColor() const { return coronaColor; }
    void setHandleLineWidth(CCoord w) { handleLineWidth = w; }
    CCoord getHandleLineWidth() const { return handleLineWidth; }
    void setCoronaInset(CCoord v) { coronaInset = v; }
    CCoord getCoronaInset() const { return coronaInset; }
    void setHandleBitmap(CBitmap* bitmap);
    CBitmap* getHandleBitmap() const { return handleBitmap; }

  protected:
    ~CKnob() override;
    int32_t drawStyle;
    CColor colorHandle{kWhiteCColor};
    CColor colorShadowHandle{kGreyCColor};
    CColor coronaColor{kWhiteCColor};
    CCoord handleLineWidth{1.};
    CCoord coronaInset{0};
    CBitmap* handleBitmap{nullptr};
    CPoint offset;
};

// A knob shown as one frame of a film strip: frame = value × (frames − 1).
class CAnimKnob : public CKnob, public IMultiBitmapControl
{
  public:
    CAnimKnob(const CRect& size, IControlListener* listener, int32_t tag, CBitmap* background,
              const CPoint& offset = CPoint(0, 0));
    CAnimKnob(const CRect& size, IControlListener* listener, int32_t tag, int32_t subPixmaps,
              CCoord heightOfOneImage, CBitmap* background, const CPoint& offset = CPoint(0, 0));

    void draw(CDrawContext* context) override;
    void setBackground(CBitmap* background) override;
    void setHeightOfOneImage(const CCoord& height) override;
    void autoComputeHeightOfOneImage() override;
    void setInverseBitmap(bool state) { inverseBitmap = state; }
    bool getInverseBitmap() const { return inverseBitmap; }

  protected:
    bool inverseBitmap{false};
};

} // namespace VSTGUI
