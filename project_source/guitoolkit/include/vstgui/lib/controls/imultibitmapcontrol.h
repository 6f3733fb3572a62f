#pragma once
#include "../vstguibase.h"

namespace VSTGUI
{

// Controls drawing one frame of a vertical film strip.
class IMultiBitmapControl
{
  public:
    virtual ~IMultiBitmapControl() = default;
    virtual void setHeightOfOneImage(const CCoord& height) { heightOfOneImage = height; }
    virtual CCoord getHeightOfOneImage() const { return heightOfOneImage; }
    virtual void setNumSubPixmaps(int32_t num) { subPixmaps = num; }
    int32_t getNumSubPixmaps() const { return subPixmaps; }
    // Derives the frame count from the background height when it is not given.
    virtual void autoComputeHeightOfOneImage() = 0;

  protected:
    CCoord heightOfOneImage{0};
    int32_t subPixmaps{0};
};

} // namespace VSTGUI
