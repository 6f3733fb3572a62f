#pragma once
// Seeded noise overlays that give flat fills a material: enamel grain and brushed metal.
// Each returns a new ARGB32 surface (grey values in premultiplied form) that the caller paints
// over a base colour and destroys.

#include <cairo.h>
#include <cstdint>

namespace Artwork
{
class NoiseTexture final
{
  public:
    // Fine speckle with the odd brighter metallic fleck, as in a powder-coat or enamel finish.
    static cairo_surface_t* enamel(int width, int height, uint64_t seed, double strength);
    // Horizontal streaks of varying length and brightness, as in brushed aluminium.
    static cairo_surface_t* brushed(int width, int height, uint64_t seed, double strength);
};
} // namespace Artwork
