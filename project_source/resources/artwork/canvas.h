#pragma once
// An ARGB32 cairo image surface with its drawing context, released together.

#include <cairo.h>

namespace Artwork
{
class Canvas final
{
  public:
    Canvas(int width, int height);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    bool valid() const;
    int width() const { return width_; }
    int height() const { return height_; }
    cairo_t* context() const { return cr_; }
    cairo_surface_t* surface() const { return surface_; }

  private:
    int width_;
    int height_;
    cairo_surface_t* surface_;
    cairo_t* cr_;
};
} // namespace Artwork
