#pragma once
// Internal: a CBitmap's pixels as a cairo image surface.
#include "../iplatformbitmap.h"
#include <cairo.h>

namespace VSTGUI
{

class CairoBitmap : public IPlatformBitmap
{
  public:
    // Takes over the surface reference.
    explicit CairoBitmap(cairo_surface_t* surface) : surface(surface) {}
    ~CairoBitmap() override { cairo_surface_destroy(surface); }
    CPoint getSize() const override;
    cairo_surface_t* getSurface() const { return surface; }

  private:
    cairo_surface_t* surface;
};

} // namespace VSTGUI
