#pragma once
// Internal: the pixel storage behind a CBitmap, supplied by the drawing backend.
#include "vstgui/lib/cpoint.h"
#include "vstgui/lib/vstguibase.h"

namespace VSTGUI
{

class IPlatformBitmap : public CBaseObject
{
  public:
    virtual CPoint getSize() const = 0;

    // nullptr when the bytes are not a readable PNG.
    static IPlatformBitmap* createFromPNG(const void* data, size_t size);
    // Transparent pixels; nullptr for an empty or absurd size.
    static IPlatformBitmap* create(const CPoint& size);
};

} // namespace VSTGUI
