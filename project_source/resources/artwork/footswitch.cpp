/*
 * Paints the two-frame treadle switch strip. FootSwitch::paint makes one grain surface, then for
 * each frame translates and clips to its band and calls paintFrame, unpressed and then pressed.
 * paintFrame layers a shadow, the chrome surround, the dark well, the pad's front edge and ribbed
 * top, and a plain band carrying the badge from paintWaveBadge. When pressed, it adds a shade
 * falling from the well's top. The grain surface is shared by both frames and is destroyed once
 * both are painted.
 */
#include "footswitch.h"

#include "noisetexture.h"
#include "shapes.h"

#include <cmath>

namespace Artwork
{
namespace
{
// A rounded rectangle: origin, size and corner radius.
struct Box
{
    double x, y, w, h, r;
};

// Draws the badge centred on cx, cy and width wide. All state changes sit between save and
// restore, so the caps, joins and widths set here do not reach the rest of the frame.
void paintWaveBadge(cairo_t* cr, double cx, double cy, double width, bool pressed)
{
    // A sine period and a half, the flanger's sweep, stamped into the rubber.
    const double amp = width * 0.09;
    // Builds a 91-point path with t from 0 to 1 and a phase of 3π, which gives one and a half sine
    // periods. Because y subtracts the sine, the wave first rises on screen. dy moves the whole
    // path down.
    auto wave = [&](double dy)
    {
        for (int i = 0; i <= 90; ++i)
        {
            const double t = i / 90.0;
            const double x = cx - width / 2 + t * width;
            const double y = cy + dy - amp * std::sin(t * 3 * M_PI);
            if (i == 0)
                cairo_move_to(cr, x, y);
            else
                cairo_line_to(cr, x, y);
        }
    };
    cairo_save(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, 5);
    // A faint white copy 1.2 px lower acts as the lit lower lip of the stamped groove.
    wave(1.2);
    cairo_set_source_rgba(cr, 1, 1, 1, pressed ? 0.08 : 0.12);
    cairo_stroke(cr);
    if (pressed)
    {
        // Engaged, the badge glows like the lamp, so the state reads from across the room.
        for (double w = 13; w > 4; w -= 3)
        {
            // The loop strokes at widths 13, 10 and 7, each at alpha 0.12, so the overlaps build
            // up densest near the line. The path is rebuilt before every stroke because
            // cairo_stroke clears it.
            wave(0);
            cairo_set_line_width(cr, w);
            cairo_set_source_rgba(cr, 1, 0.2, 0.1, 0.12);
            cairo_stroke(cr);
        }
        wave(0);
        cairo_set_line_width(cr, 4);
        cairo_set_source_rgb(cr, 1, 0.42, 0.3);
        cairo_stroke(cr);
        wave(0);
        cairo_set_line_width(cr, 1.5);
        cairo_set_source_rgb(cr, 1, 0.85, 0.75);
        cairo_stroke(cr);
        // The pressed branch returns early, so it has to restore here as well.
        cairo_restore(cr);
        return;
    }
    wave(0);
    // The vertical chrome gradient spans only the wave's amplitude, from cy - amp to cy + amp.
    cairo_pattern_t* chrome = cairo_pattern_create_linear(0, cy - amp, 0, cy + amp);
    Shapes::addStop(chrome, 0, rgb(0xf6f6f6));
    Shapes::addStop(chrome, 0.5, rgb(0x9ea2a6));
    Shapes::addStop(chrome, 1, rgb(0xdcdfe1));
    cairo_set_source(cr, chrome);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    cairo_pattern_destroy(chrome);
    cairo_restore(cr);
}

void paintFrame(cairo_t* cr, int width, int height, bool pressed, cairo_surface_t* grain)
{
    // The frame is inset 10 px at the sides and 8 px at the top, with 14 px left below for the
    // shadow. A 290 by 214 frame gives a 270 by 192 surround.
    const Box frame{10, 8, width - 20.0, height - 22.0, 20};
    // The pad sits on hinges at the back: pressed, it is lower and shows less of its front edge.
    const double travel = pressed ? 6 : 0;
    const double edge = pressed ? 2 : 10;

    // The shadow sits 6 px lower and is 4 px narrower than the surround.
    Shapes::softShadow(cr, frame.x + 2, frame.y + 6, frame.w - 4, frame.h, frame.r, 8, 0.6);
    // Chrome surround.
    Shapes::roundedRect(cr, frame.x, frame.y, frame.w, frame.h, frame.r);
    cairo_pattern_t* chrome = cairo_pattern_create_linear(0, frame.y, 0, frame.y + frame.h);
    Shapes::addStop(chrome, 0, rgb(0xf2f3f4));
    Shapes::addStop(chrome, 0.18, rgb(0xb3b7bb));
    Shapes::addStop(chrome, 0.5, rgb(0xe3e5e7));
    Shapes::addStop(chrome, 0.82, rgb(0x8d9196));
    Shapes::addStop(chrome, 1, rgb(0x50555a));
    cairo_set_source(cr, chrome);
    // fill_preserve keeps the outline for the dark stroke that follows.
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(chrome);
    cairo_set_line_width(cr, 1.2);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.55);
    cairo_stroke(cr);

    // The well the pad moves in.
    const Box well{frame.x + 9, frame.y + 9, frame.w - 18, frame.h - 18, frame.r - 8};
    Shapes::roundedRect(cr, well.x, well.y, well.w, well.h, well.r);
    cairo_set_source_rgb(cr, 0.05, 0.05, 0.06);
    cairo_fill(cr);

    // The pad: front edge first, then the ribbed rubber top.
    const Box pad{well.x + 5, well.y + 4 + travel, well.w - 10, well.h - 8 - edge - travel, well.r - 3};
    // The front edge is the pad shape moved down by edge, and the pad's height shrinks by edge and
    // travel. Its bottom therefore stays 4 px above the well's bottom in both states. At 214 px
    // tall, the raised top spans 21 to 177 over an edge reaching 187, and the pressed top spans 27
    // to 185 over an edge also ending at 187.
    Shapes::roundedRect(cr, pad.x, pad.y + edge, pad.w, pad.h, pad.r);
    cairo_set_source_rgb(cr, 0.09, 0.09, 0.1);
    cairo_fill(cr);
    Shapes::roundedRect(cr, pad.x, pad.y, pad.w, pad.h, pad.r);
    cairo_pattern_t* rubber = cairo_pattern_create_linear(0, pad.y, 0, pad.y + pad.h);
    // The raised pad is slightly lighter than the pressed one; the band uses the same lift.
    const double lift = pressed ? 0.0 : 0.035;
    cairo_pattern_add_color_stop_rgb(rubber, 0, 0.24 + lift, 0.24 + lift, 0.26 + lift);
    cairo_pattern_add_color_stop_rgb(rubber, 1, 0.13 + lift, 0.13 + lift, 0.145 + lift);
    cairo_set_source(cr, rubber);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(rubber);
    cairo_save(cr);
    cairo_clip_preserve(cr);
    // The grain surface is frame-sized, and the context is already translated to the frame, so it
    // is placed at 0, 0.
    cairo_set_source_surface(cr, grain, 0, 0);
    cairo_paint_with_alpha(cr, 0.5);
    // Ribs across the pad for grip.
    for (double y = pad.y + 14; y < pad.y + pad.h - 10; y += 11)
    {
        // Each rib is a 4 px dark strip over a 1 px light line. Ribs start 14 px below the pad
        // top, repeat every 11 px and stop 10 px short of the bottom: 12 on the 156 px raised pad,
        // 13 on the 158 px pressed pad.
        cairo_rectangle(cr, pad.x + 14, y, pad.w - 28, 4);
        cairo_set_source_rgba(cr, 0, 0, 0, 0.35);
        cairo_fill(cr);
        cairo_rectangle(cr, pad.x + 14, y + 4, pad.w - 28, 1);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.09);
        cairo_fill(cr);
    }
    cairo_restore(cr);
    cairo_set_line_width(cr, 1.2);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.12);
    cairo_stroke(cr);

    // A plain band in the middle carries the badge.
    const double bandH = 34;
    // The band is centred vertically on the pad and inset 40 px on each side. The badge inside it
    // is inset 60 px on each side.
    const double bandY = pad.y + pad.h / 2 - bandH / 2;
    Shapes::roundedRect(cr, pad.x + 40, bandY, pad.w - 80, bandH, 8);
    cairo_set_source_rgb(cr, 0.16 + lift, 0.16 + lift, 0.175 + lift);
    cairo_fill(cr);
    paintWaveBadge(cr, pad.x + pad.w / 2, bandY + bandH / 2, pad.w - 120, pressed);
    if (pressed)
    {
        // Pressed, the pad sinks into the shadow of the frame's top rail.
        cairo_pattern_t* shade = cairo_pattern_create_linear(0, well.y, 0, well.y + 30);
        // Black at 0.7 at the top of the well fades to clear 30 px lower. It fills the whole well
        // shape over the pad.
        cairo_pattern_add_color_stop_rgba(shade, 0, 0, 0, 0, 0.7);
        cairo_pattern_add_color_stop_rgba(shade, 1, 0, 0, 0, 0);
        Shapes::roundedRect(cr, well.x, well.y, well.w, well.h, well.r);
        cairo_set_source(cr, shade);
        cairo_fill(cr);
        cairo_pattern_destroy(shade);
    }
}
} // namespace

void FootSwitch::paint(Canvas& canvas, int width, int frameHeight)
{
    cairo_t* cr = canvas.context();
    // Made once at frame size and shared by both frames.
    cairo_surface_t* grain = NoiseTexture::enamel(width, frameHeight, 0x72756262ull, 0.08);
    for (int frame = 0; frame < 2; ++frame)
    {
        cairo_save(cr);
        // Frame 1 lies frameHeight below frame 0. The clip keeps each frame's shadow and shading
        // out of its neighbour.
        cairo_translate(cr, 0, static_cast<double>(frame) * frameHeight);
        cairo_rectangle(cr, 0, 0, width, frameHeight);
        cairo_clip(cr);
        // frame 1 is the pressed state, matching the off-then-on order of the strip.
        paintFrame(cr, width, frameHeight, frame == 1, grain);
        cairo_restore(cr);
    }
    cairo_surface_destroy(grain);
}
} // namespace Artwork
