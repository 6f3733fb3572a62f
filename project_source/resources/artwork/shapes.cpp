/*
 * Implements the cairo drawing helpers shared by the artwork files. roundedRect only adds a closed
 * path and leaves the fill, stroke or clip to the caller. setColor and addStop turn an Rgb into a
 * source or a gradient stop. softShadow, screw and jackNut paint at once in fixed colours. screw
 * and jackNut bracket their work with save and restore, so the caller's transform and line
 * settings come through unchanged.
 */
#include "shapes.h"

#include <cmath>

namespace Artwork::Shapes
{
void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r)
{
    const double k = M_PI / 180.0;
    // A new sub-path keeps the shape from joining any current point. Each cairo_arc draws the
    // straight edge to its own start, going clockwise on screen from the top-right corner.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -90 * k, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, 90 * k);
    cairo_arc(cr, x + r, y + h - r, r, 90 * k, 180 * k);
    cairo_arc(cr, x + r, y + r, r, 180 * k, 270 * k);
    cairo_close_path(cr);
}

void setColor(cairo_t* cr, Rgb c, double alpha)
{
    cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha);
}

void addStop(cairo_pattern_t* p, double offset, Rgb c, double alpha)
{
    cairo_pattern_add_color_stop_rgba(p, offset, c.r, c.g, c.b, alpha);
}

void softShadow(cairo_t* cr, double x, double y, double w, double h, double r, double spread, double alpha)
{
    // The outlines grow outward by 1 px per step and overlap, each at alpha / steps. With spread
    // 14 and alpha 0.75 each layer adds about 0.054, so the shadow darkens toward the middle. The
    // fractional part of spread is dropped.
    const int steps = static_cast<int>(spread);
    for (int i = steps; i >= 1; --i)
    {
        const double g = i;
        roundedRect(cr, x - g, y - g, w + 2 * g, h + 2 * g, r + g);
        cairo_set_source_rgba(cr, 0, 0, 0, alpha / steps);
        cairo_fill(cr);
    }
}

void screw(cairo_t* cr, double cx, double cy, double radius, double slotAngle)
{
    cairo_save(cr);
    // Countersink shadow, then the domed head lit from the upper left.
    cairo_arc(cr, cx + 0.6, cy + 1.0, radius + 1.2, 0, 2 * M_PI);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.35);
    cairo_fill(cr);
    cairo_pattern_t* head =
        cairo_pattern_create_radial(cx - radius * 0.4, cy - radius * 0.4, 0, cx, cy, radius);
    addStop(head, 0, rgb(0xf4f4f2));
    addStop(head, 0.55, rgb(0xb9bbbd));
    addStop(head, 1, rgb(0x6d7073));
    cairo_arc(cr, cx, cy, radius, 0, 2 * M_PI);
    cairo_set_source(cr, head);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(head);
    cairo_set_line_width(cr, 0.8);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.45);
    cairo_stroke(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, slotAngle);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // Two strokes, the second turned 90 degrees, form the cross slot.
    for (int i = 0; i < 2; ++i)
    {
        cairo_move_to(cr, -radius * 0.62, 0);
        cairo_line_to(cr, radius * 0.62, 0);
        cairo_set_line_width(cr, radius * 0.32);
        cairo_set_source_rgba(cr, 0.15, 0.15, 0.16, 0.85);
        cairo_stroke(cr);
        cairo_rotate(cr, M_PI / 2);
    }
    cairo_restore(cr);
}

void jackNut(cairo_t* cr, double cx, double cy, double radius)
{
    cairo_save(cr);
    cairo_arc(cr, cx + 1, cy + 2, radius + 1.5, 0, 2 * M_PI);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.4);
    cairo_fill(cr);
    for (int i = 0; i < 6; ++i)
    {
        // Vertices start at 30 degrees and step by 60, giving points at the top and bottom and
        // flat sides on the left and right.
        const double a = M_PI / 6 + i * M_PI / 3;
        const double px = cx + radius * std::cos(a);
        const double py = cy + radius * std::sin(a);
        if (i == 0)
            cairo_move_to(cr, px, py);
        else
            cairo_line_to(cr, px, py);
    }
    cairo_close_path(cr);
    cairo_pattern_t* steel = cairo_pattern_create_linear(cx - radius, cy - radius, cx + radius, cy + radius);
    addStop(steel, 0, rgb(0xeeeeec));
    addStop(steel, 0.5, rgb(0xa4a7aa));
    addStop(steel, 1, rgb(0x5d6064));
    cairo_set_source(cr, steel);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(steel);
    cairo_set_line_width(cr, 0.8);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.5);
    cairo_stroke(cr);
    // The socket: a dark bore with a bright threaded lip.
    cairo_arc(cr, cx, cy, radius * 0.62, 0, 2 * M_PI);
    cairo_set_source_rgb(cr, 0.78, 0.79, 0.8);
    cairo_fill(cr);
    cairo_arc(cr, cx, cy, radius * 0.45, 0, 2 * M_PI);
    cairo_set_source_rgb(cr, 0.06, 0.06, 0.07);
    cairo_fill(cr);
    cairo_restore(cr);
}
} // namespace Artwork::Shapes
