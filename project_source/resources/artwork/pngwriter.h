#pragma once
// Writes a cairo ARGB32 surface as an 8-bit RGBA PNG. cairo's own writer drops the alpha
// channel of fully opaque images; the layout promises RGBA for every bitmap, so we use libpng.

#include <cairo.h>
#include <string>

namespace Artwork
{
class PngWriter final
{
  public:
    // False when the surface is not ARGB32 or the file cannot be written.
    static bool write(cairo_surface_t* surface, const std::string& path);
};
} // namespace Artwork
