#pragma once
// A film-strip knob that can also act as a stepped switch, with the editor's own drag handling.
#include "vstgui/lib/controls/cknob.h"

namespace VSTGUI
{

class CAnimKnobEx : public CAnimKnob
{
  public:
    CAnimKnobEx(const CRect& size, IControlListener* listener, int32_t tag, int32_t subPixmaps,
                CCoord heightOfOneImage, CBitmap* background, const CPoint& offset, bool switchMode);

    // [main thread] a switch knob snaps its value to the step grid before it is drawn.
    void draw(CDrawContext* context) override;
    CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseMoved(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseUp(CPoint& where, const CButtonState& buttons) override;

    bool getSwitchMode() const { return switchMode; }
    // Steps of a switch knob above 0 (a list parameter's highest index); 1 by default.
    void setSwitchSteps(float steps) { switchSteps = steps; }
    float getSwitchSteps() const { return switchSteps; }

  private:
    bool switchMode;
    float switchSteps{1.f};
};

} // namespace VSTGUI
