#pragma once
// A horizontal slider that always ends its edit on release and can copy itself.
#include "vstgui/lib/controls/cslider.h"

namespace VSTGUI
{

class CHorizontalSliderEx : public CHorizontalSlider
{
  public:
    CHorizontalSliderEx(const CRect& size, IControlListener* listener, int32_t tag, int32_t iMinPos,
                        int32_t iMaxPos, CBitmap* handle, CBitmap* background,
                        const CPoint& offset = CPoint(0, 0), int32_t style = kLeft);

    // [main thread] a new slider of this class with the same bitmaps, geometry, range and value.
    CView* newCopy() const override;
    // [main thread] ends the edit whether or not one is in progress.
    CMouseEventResult onMouseUp(CPoint& where, const CButtonState& buttons) override;
};

} // namespace VSTGUI
