#pragma once
#include "cparamdisplay.h"

namespace VSTGUI
{

// A pad whose handle sets two coordinates 0..1, packed into one value with three decimals
// each: x in the thousandths, y below them (calculateValue / calculateXY).
class CXYPad : public CParamDisplay
{
  public:
    explicit CXYPad(const CRect& size = CRect(0, 0, 0, 0));

    void draw(CDrawContext* context) override;
    CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseUp(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseMoved(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseCancel() override;
    bool onWheel(const CPoint& where, const CMouseWheelAxis& axis, const float& distance,
                 const CButtonState& buttons) override;

    void setStopTrackingOnMouseExit(bool state) { stopTrackingOnMouseExit = state; }
    bool getStopTrackingOnMouseExit() const { return stopTrackingOnMouseExit; }

    static float calculateValue(float x, float y);
    static void calculateXY(float value, float& x, float& y);

  protected:
    void boundValues(float& x, float& y);
    CCoord handleSize() const { return 10.; }

    CPoint mouseChangeStartPoint;
    float lastX{0.f};
    float lastY{0.f};
    bool stopTrackingOnMouseExit{false};
};

} // namespace VSTGUI
