/*
 * Paints the two fader bitmaps, sizing everything from the canvas. paintTrack draws eleven scale
 * ticks on each side and a dark slot down the centre. paintHandle draws a shaded, outlined cap
 * with a dark index line across its middle.
 */
#include "sliderparts.h"

#include "shapes.h"

namespace Artwork
{
void SliderParts::paintTrack(Canvas& canvas)
{
    cairo_t* cr = canvas.context();
    const double w = canvas.width(), h = canvas.height();
    // Scale marks either side of the slot, then the slot itself.
    cairo_set_line_width(cr, 1);
    for (int i = 0; i <= 10; ++i)
    {
        // The ticks run from 7.5 to h - 7.5 in tenths. i % 5 == 0 makes the two ends and the
        // middle 7 px long and the rest 4 px.
        const double y = 7.5 + (h - 15) * i / 10.0;
        const double len = i % 5 == 0 ? 7 : 4;
        cairo_move_to(cr, 1, y);
        cairo_line_to(cr, 1 + len, y);
        cairo_move_to(cr, w - 1 - len, y);
        cairo_line_to(cr, w - 1, y);
    }
    cairo_set_source_rgba(cr, 0.1, 0.1, 0.11, 0.8);
    cairo_stroke(cr);
    Shapes::roundedRect(cr, w / 2 - 3, 3, 6, h - 6, 3);
    cairo_pattern_t* slot = cairo_pattern_create_linear(w / 2 - 3, 0, w / 2 + 3, 0);
    Shapes::addStop(slot, 0, rgb(0x050506));
    Shapes::addStop(slot, 1, rgb(0x3a3c40));
    cairo_set_source(cr, slot);
    cairo_fill(cr);
    cairo_pattern_destroy(slot);
}

void SliderParts::paintHandle(Canvas& canvas)
{
    cairo_t* cr = canvas.context();
    const double w = canvas.width(), h = canvas.height();
    // Inset 2 px at the sides and 1 px at the top and bottom, so the 1 px outline stays on the
    // canvas.
    Shapes::roundedRect(cr, 2, 1, w - 4, h - 2, 3);
    cairo_pattern_t* cap = cairo_pattern_create_linear(0, 1, 0, h - 1);
    Shapes::addStop(cap, 0, rgb(0xf0f1f2));
    Shapes::addStop(cap, 0.45, rgb(0xb4b8bc));
    Shapes::addStop(cap, 0.55, rgb(0x8e9297));
    Shapes::addStop(cap, 1, rgb(0x5b5f63));
    cairo_set_source(cr, cap);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(cap);
    cairo_set_line_width(cr, 1);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.6);
    cairo_stroke(cr);
    // The index line across the cap.
    cairo_rectangle(cr, 4, h / 2 - 1, w - 8, 2);
    cairo_set_source_rgb(cr, 0.08, 0.08, 0.09);
    cairo_fill(cr);
}
} // namespace Artwork
