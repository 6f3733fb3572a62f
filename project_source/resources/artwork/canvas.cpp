/*
 * Owns one ARGB32 cairo surface and a context drawing on it; the context is destroyed before its
 * surface.
 */
#include "canvas.h"

namespace Artwork
{
Canvas::Canvas(int width, int height)
    : width_(width), height_(height),
      surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)), cr_(cairo_create(surface_))
{
}

Canvas::~Canvas()
{
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
}

bool Canvas::valid() const
{
    // Cairo reports failures through object status, so both the surface and the context are
    // checked.
    return cairo_surface_status(surface_) == CAIRO_STATUS_SUCCESS &&
           cairo_status(cr_) == CAIRO_STATUS_SUCCESS;
}
} // namespace Artwork
