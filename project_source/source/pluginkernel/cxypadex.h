#pragma once
// An XY pad that drives two parameters: the horizontal axis one tag, the vertical axis another.
#include "vstgui/lib/controls/cxypad.h"

namespace VSTGUI
{

class CXYPadEx : public CXYPad
{
  public:
    explicit CXYPadEx(const CRect& size = CRect(0, 0, 0, 0));

    // [main thread] a press only starts the edit; the handle moves with the first movement.
    CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseUp(CPoint& where, const CButtonState& buttons) override;

    // The two parameter positions the pad's packed value stands for: x as stored, y counted from
    // the bottom (the pad stores y from the top). Three decimals each.
    static void positionsFromValue(float value, float& xPosition, float& yPosition);
    // The packed value with one axis moved to a parameter position (the other axis kept); what a
    // binding gives the pad when that axis's parameter changes.
    static float valueWithPosition(float value, bool horizontalAxis, float position);

    // Parameter ids of the two axes; -1 when the axis drives nothing. The pad's own control tag
    // only marks it as a pad ("XY_TRACKPAD"): the editor binds it under these two tags.
    int32_t getXTag() const { return xTag; }
    int32_t getYTag() const { return yTag; }
    void setXTag(int32_t tag) { xTag = tag; }
    void setYTag(int32_t tag) { yTag = tag; }

  private:
    int32_t xTag{-1};
    int32_t yTag{-1};
};

} // namespace VSTGUI
