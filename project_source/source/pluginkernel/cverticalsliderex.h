#pragma once
// A vertical slider that always ends its edit on release and can copy itself.
#include "sliderex.h"

namespace VSTGUI
{

class CVerticalSliderEx : public SliderEx<CVerticalSlider, CVerticalSliderEx>
{
  public:
    using SliderEx::SliderEx;
};

} // namespace VSTGUI
