#pragma once
#include "ccontrol.h"

namespace VSTGUI
{

// A two-state button: a click toggles between min and max. The bitmap holds the off image
// above the on image.
class COnOffButton : public CControl
{
  public:
    COnOffButton(const CRect& size, IControlListener* listener = nullptr, int32_t tag = -1,
                 CBitmap* background = nullptr, int32_t style = 0);

    void draw(CDrawContext* context) override;
    CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
    int32_t onKeyDown(VstKeyCode& keyCode) override;

    int32_t getStyle() const { return style; }
    void setStyle(int32_t s) { style = s; }

  private:
    void toggle();
    int32_t style;
};

} // namespace VSTGUI
