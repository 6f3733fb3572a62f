#pragma once
// Path and paint helpers shared by the pieces of artwork.

#include <cairo.h>

namespace Artwork
{
struct Rgb
{
    double r, g, b;
};

// A colour from 0xrrggbb.
constexpr Rgb rgb(unsigned hex)
{
    return {((hex >> 16) & 0xff) / 255.0, ((hex >> 8) & 0xff) / 255.0, (hex & 0xff) / 255.0};
}

namespace Shapes
{
void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r);
void setColor(cairo_t* cr, Rgb c, double alpha = 1.0);
void addStop(cairo_pattern_t* p, double offset, Rgb c, double alpha = 1.0);
// A soft shadow of a rounded rectangle, built from stacked translucent outlines.
void softShadow(cairo_t* cr, double x, double y, double w, double h, double r, double spread, double alpha);
// A cross-head screw seen from above, with its slot turned by `slotAngle` radians.
void screw(cairo_t* cr, double cx, double cy, double radius, double slotAngle);
// A hex nut with a threaded jack socket, as on the sides of a pedal.
void jackNut(cairo_t* cr, double cx, double cy, double radius);
} // namespace Shapes
} // namespace Artwork
