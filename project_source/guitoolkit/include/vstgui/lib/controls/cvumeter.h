#pragma once
#include "ccontrol.h"

namespace VSTGUI
{

// A level meter built from an on- and an off-bitmap split at the value, in LED steps;
// the shown value falls by decreaseValue per redraw.
class CVuMeter : public CControl
{
  public:
    enum Style
    {
        kHorizontal = 1 << 0,
        kVertical = 1 << 1
    };

    CVuMeter(const CRect& size, CBitmap* onBitmap, CBitmap* offBitmap, int32_t nbLed,
             int32_t style = kVertical);
    ~CVuMeter() override;

    void draw(CDrawContext* context) override;
    void setViewSize(const CRect& rect, bool invalidate = true) override;

    void setOnBitmap(CBitmap* bitmap);
    CBitmap* getOnBitmap() const { return getBackground(); }
    void setOffBitmap(CBitmap* bitmap);
    CBitmap* getOffBitmap() const { return offBitmap; }
    void setNbLed(int32_t n) { nbLed = n; }
    int32_t getNbLed() const { return nbLed; }
    void setStyle(int32_t s) { style = s; }
    int32_t getStyle() const { return style; }
    void setDecreaseStepValue(float v) { decreaseValue = v; }
    float getDecreaseStepValue() const { return decreaseValue; }

  protected:
    CBitmap* offBitmap{nullptr};
    int32_t nbLed;
    int32_t style;
    float decreaseValue{0.1f};
    CRect rectOn;
    CRect rectOff;
};

} // namespace VSTGUI
