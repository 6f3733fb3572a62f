/*
 * Paints a two-frame toggle bitmap, stacked vertically on a canvas size wide and 2 * size tall.
 * Frame 0 shows the lever down and frame 1 shows it up. paintFrame draws each frame clipped to its
 * own square.
 */
#include "toggleswitch.h"

#include "shapes.h"

#include <cmath>

namespace Artwork
{
namespace
{
void paintFrame(cairo_t* cr, double size, bool up)
{
    const double c = size / 2.0;
    Shapes::jackNut(cr, c, c, size * 0.3);
    // The lever, foreshortened: a tapered bat from the bushing towards its tip.
    const double dir = up ? -1.0 : 1.0;
    // The tip sits 0.38 of the size above or below the centre, for example 11.4 px at size 30.
    const double tipY = c + dir * size * 0.38;
    cairo_save(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // A wider dark stroke, offset 1 px right and 1.5 px down, forms the lever's shadow.
    cairo_move_to(cr, c + 1, c + 1.5);
    cairo_line_to(cr, c + 1, tipY + 1.5);
    cairo_set_line_width(cr, size * 0.2);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.35);
    cairo_stroke(cr);
    cairo_pattern_t* steel = cairo_pattern_create_linear(c - size * 0.1, 0, c + size * 0.1, 0);
    Shapes::addStop(steel, 0, rgb(0x70757a));
    Shapes::addStop(steel, 0.35, rgb(0xf5f5f5));
    Shapes::addStop(steel, 1, rgb(0x5a5e62));
    cairo_move_to(cr, c, c);
    cairo_line_to(cr, c, tipY);
    cairo_set_line_width(cr, size * 0.13);
    cairo_set_source(cr, steel);
    cairo_stroke(cr);
    cairo_arc(cr, c, tipY, size * 0.1, 0, 2 * M_PI);
    cairo_set_source(cr, steel);
    cairo_fill(cr);
    cairo_pattern_destroy(steel);
    cairo_restore(cr);
}
} // namespace

void ToggleSwitch::paint(Canvas& canvas, int size)
{
    cairo_t* cr = canvas.context();
    for (int frame = 0; frame < 2; ++frame)
    {
        cairo_save(cr);
        cairo_translate(cr, 0, frame * size);
        cairo_rectangle(cr, 0, 0, size, size);
        cairo_clip(cr);
        paintFrame(cr, size, frame == 1);
        cairo_restore(cr);
    }
}
} // namespace Artwork
