#pragma once
// Silk-screen legends drawn with pango in DejaVu Sans. Hinting is off so the glyph shapes do not
// depend on the machine's fontconfig preferences.

#include "shapes.h"

#include <cairo.h>
#include <string>

namespace Artwork
{
struct TextStyle
{
    double sizePx = 12;
    bool bold = false;
    double letterSpacingPx = 0;
    Rgb color = {0, 0, 0};
    double alpha = 1.0;
};

class LegendText final
{
  public:
    // Draws `text` centred horizontally on `cx` with its ink top at `top`; returns the ink width.
    static double centred(cairo_t* cr, const std::string& text, double cx, double top,
                          const TextStyle& style);
    // Like `centred`, over a faint copy in `edge` one pixel lower, so the ink reads as printed
    // on (dark edge) or pressed into (light edge) the surface.
    static double embossed(cairo_t* cr, const std::string& text, double cx, double top,
                           const TextStyle& style, Rgb edge, double edgeAlpha);
    // Ink width of `text` in `style`, without drawing.
    static double width(cairo_t* cr, const std::string& text, const TextStyle& style);
};
} // namespace Artwork
