#pragma once
// A horizontal slider that always ends its edit on release and can copy itself.
#include "sliderex.h"

namespace VSTGUI
{

class CHorizontalSliderEx : public SliderEx<CHorizontalSlider, CHorizontalSliderEx>
{
  public:
    using SliderEx::SliderEx;
};

} // namespace VSTGUI
