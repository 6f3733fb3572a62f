#pragma once
// The shared body of the slider classes that always end their edit on release and can copy themselves.
#include "vstgui/lib/controls/cslider.h"

namespace VSTGUI
{

// Base is the toolkit slider to extend; Self is the final class, so a copy keeps the caller's class.
template <class Base, class Self> class SliderEx : public Base
{
  public:
    using Base::Base;

    // [main thread] a new slider of this class with the same bitmaps, geometry, range and value.
    CView* newCopy() const override
    {
        auto* copy = new Self(this->getViewSize(), this->getListener(), this->getTag(), this->getMinPos(),
                              this->getMaxPos(), this->getHandle(), this->getBackground(), this->offset,
                              this->getStyle());
        copy->setValue(this->getValue());
        copy->setMin(this->getMin());
        copy->setMax(this->getMax());
        copy->setDefaultValue(this->getDefaultValue());
        copy->setWheelInc(this->getWheelInc());
        copy->setOffsetHandle(this->getOffsetHandle());
        copy->setMode(this->getMode());
        copy->setZoomFactor(this->getZoomFactor());
        copy->setDrawBackColor(this->backColor);
        copy->setDrawValueColor(this->valueColor);
        copy->setTransparency(this->getTransparency());
        copy->setMouseEnabled(this->getMouseEnabled());
        copy->setAlphaValue(this->getAlphaValue());
        return copy;
    }

    // [main thread] ends the edit whether or not one is in progress.
    CMouseEventResult onMouseUp(CPoint&, const CButtonState&) override
    {
        this->endEdit();
        return kMouseEventHandled;
    }
};

} // namespace VSTGUI
