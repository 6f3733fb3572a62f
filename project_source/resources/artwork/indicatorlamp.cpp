/*
 * Paints the two-frame jewel lamp. IndicatorLamp::paint translates and clips to each size-square
 * band and calls paintFrame, unlit and then lit. A frame layers, in order, the glow when lit, a
 * drop shadow, the chrome bezel, the glass dome, its outline and a specular highlight. All radii
 * scale with the frame size, so the lamp keeps its proportions at any size.
 */
#include "indicatorlamp.h"

#include <cmath>

namespace Artwork
{
namespace
{
void paintFrame(cairo_t* cr, double size, Rgb lens, bool lit)
{
    // At size 32 the centre is 16, the bezel radius 14.08 and the glass radius 9.92.
    const double c = size / 2.0;
    const double bezel = size * 0.44;
    const double glass = size * 0.31;
    if (lit)
    {
        // The glow spills past the bezel onto the panel.
        cairo_pattern_t* glow = cairo_pattern_create_radial(c, c, glass * 0.5, c, c, c);
        // The glow starts at half the glass radius and fades to clear at the frame's half-width.
        // It fills the whole square, so it shows around the bezel.
        cairo_pattern_add_color_stop_rgba(glow, 0, lens.r, lens.g * 0.6, lens.b * 0.5, 0.7);
        cairo_pattern_add_color_stop_rgba(glow, 1, lens.r, lens.g, lens.b, 0);
        cairo_rectangle(cr, 0, 0, size, size);
        cairo_set_source(cr, glow);
        cairo_fill(cr);
        cairo_pattern_destroy(glow);
    }
    // The shadow disc is slightly larger than the bezel and offset down and to the right.
    cairo_arc(cr, c + 0.5, c + 1.2, bezel + 0.6, 0, 2 * M_PI);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.45);
    cairo_fill(cr);
    cairo_pattern_t* chrome = cairo_pattern_create_linear(c - bezel, c - bezel, c + bezel, c + bezel);
    Shapes::addStop(chrome, 0, rgb(0xfbfbfb));
    Shapes::addStop(chrome, 0.45, rgb(0xa9adb1));
    Shapes::addStop(chrome, 0.55, rgb(0xd7d9db));
    Shapes::addStop(chrome, 1, rgb(0x4d5155));
    cairo_arc(cr, c, c, bezel, 0, 2 * M_PI);
    cairo_set_source(cr, chrome);
    cairo_fill(cr);
    cairo_pattern_destroy(chrome);

    // The dome's inner circle sits up and to the left of the centre, so its brightest point reads
    // as a reflection.
    cairo_pattern_t* dome =
        cairo_pattern_create_radial(c - glass * 0.3, c - glass * 0.35, glass * 0.1, c, c, glass);
    if (lit)
    {
        cairo_pattern_add_color_stop_rgb(dome, 0, 1, 0.93, 0.85);
        cairo_pattern_add_color_stop_rgb(dome, 0.35, lens.r, lens.g + 0.25, lens.b + 0.2);
        cairo_pattern_add_color_stop_rgb(dome, 1, lens.r * 0.75, lens.g * 0.3, lens.b * 0.3);
    }
    else
    {
        // Unlit, the lens colour is darkened at both stops, so the off frame reads as a dull
        // jewel.
        cairo_pattern_add_color_stop_rgb(dome, 0, lens.r * 0.55, lens.g * 0.3 + 0.05, lens.b * 0.3 + 0.05);
        cairo_pattern_add_color_stop_rgb(dome, 1, lens.r * 0.22, lens.g * 0.08, lens.b * 0.08);
    }
    cairo_arc(cr, c, c, glass, 0, 2 * M_PI);
    cairo_set_source(cr, dome);
    cairo_fill(cr);
    cairo_pattern_destroy(dome);
    cairo_arc(cr, c, c, glass, 0, 2 * M_PI);
    cairo_set_line_width(cr, 0.8);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.6);
    cairo_stroke(cr);
    // Specular highlight on the glass.
    cairo_save(cr);
    // The highlight ellipse is built under a translate and a vertical scale of 0.6. The path keeps
    // that shape after the restore, so it is filled untransformed.
    cairo_translate(cr, c - glass * 0.32, c - glass * 0.4);
    cairo_scale(cr, 1.0, 0.6);
    cairo_arc(cr, 0, 0, glass * 0.38, 0, 2 * M_PI);
    cairo_restore(cr);
    cairo_set_source_rgba(cr, 1, 1, 1, lit ? 0.75 : 0.45);
    cairo_fill(cr);
}
} // namespace

void IndicatorLamp::paint(Canvas& canvas, int size, Rgb lens)
{
    cairo_t* cr = canvas.context();
    for (int frame = 0; frame < 2; ++frame)
    {
        cairo_save(cr);
        // Frame 1 lies size pixels below frame 0, and the clip keeps each lamp inside its own
        // square.
        cairo_translate(cr, 0, frame * size);
        cairo_rectangle(cr, 0, 0, size, size);
        cairo_clip(cr);
        paintFrame(cr, size, lens, frame == 1);
        cairo_restore(cr);
    }
}
} // namespace Artwork
