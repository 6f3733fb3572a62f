/*
 * Paints a knob film strip. KnobStrip::paint fills a 720-entry grain table from a Prng built with
 * a constant. Then, for each frame, it translates and clips to that frame's square, takes the
 * angle from frameAngle and draws the scale (when enabled), shadow, skirt, cap and pointer in that
 * order, each layer covering the ones before it. silverPedal returns the KnobLook defaults, and
 * blueConsole overrides the size, frame count, radii and colours and drops the scale. Angles are
 * radians in cairo's y-down space, so growing angles turn clockwise on screen.
 */
#include "knobstrip.h"

#include "prng.h"

#include <cmath>
#include <cstddef>
#include <vector>

namespace Artwork
{
namespace
{
constexpr double kDeg = M_PI / 180.0;

void paintScale(cairo_t* cr, const KnobLook& look, double c)
{
    cairo_save(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // Draws 21 ticks: majors at even indices and minors between them. The range is split into 20
    // steps, so the defaults put a tick every 13.5 degrees from 135 to 405.
    const int majors = 11;
    for (int i = 0; i < majors * 2 - 1; ++i)
    {
        const bool major = i % 2 == 0;
        const double a = (look.startDegrees + look.rangeDegrees * i / (majors * 2 - 2)) * kDeg;
        // Minor ticks are shorter at both ends: they start 1.2 px further out and end 2.2 px
        // further in.
        const double r0 = major ? look.scaleInner : look.scaleInner + 1.2;
        const double r1 = major ? look.scaleOuter : look.scaleOuter - 2.2;
        cairo_move_to(cr, c + r0 * std::cos(a), c + r0 * std::sin(a));
        cairo_line_to(cr, c + r1 * std::cos(a), c + r1 * std::sin(a));
        // The first and last ticks are drawn widest, marking the ends of the sweep.
        const bool end = i == 0 || i == majors * 2 - 2;
        cairo_set_line_width(cr, end ? 2.6 : major ? 1.9 : 1.1);
        Shapes::setColor(cr, look.scaleInk, major ? 0.9 : 0.65);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

void paintShadow(cairo_t* cr, const KnobLook& look, double c)
{
    const double r = look.skirtRadius;
    // The shadow is centred 1.5 px right and 3 px down. It stays solid out to 0.7 r and is clear
    // at r + 4.5, which for the default r of 31 means 21.7 and 35.5.
    cairo_pattern_t* shadow = cairo_pattern_create_radial(c + 1.5, c + 3, r * 0.7, c + 1.5, c + 3, r + 4.5);
    cairo_pattern_add_color_stop_rgba(shadow, 0, 0, 0, 0, 0.55);
    cairo_pattern_add_color_stop_rgba(shadow, 1, 0, 0, 0, 0);
    cairo_arc(cr, c + 1.5, c + 3, r + 4.5, 0, 2 * M_PI);
    cairo_set_source(cr, shadow);
    cairo_fill(cr);
    cairo_pattern_destroy(shadow);
}

// The knurled skirt: ridges that turn with the knob under a fixed light from the upper left.
void paintSkirt(cairo_t* cr, const KnobLook& look, double c, double angle)
{
    const double r = look.skirtRadius;
    cairo_save(cr);
    // The body gradient is fixed to the frame, not the angle, so only the ridges turn with the
    // knob.
    cairo_pattern_t* body = cairo_pattern_create_linear(c - r, c - r, c + r, c + r);
    Shapes::addStop(body, 0, look.metalLight);
    Shapes::addStop(body, 0.5, look.metalMid);
    Shapes::addStop(body, 1, look.metalDark);
    cairo_arc(cr, c, c, r, 0, 2 * M_PI);
    cairo_set_source(cr, body);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(body);
    // The clip to the skirt disc trims the ridges, which run 1 px past the rim.
    cairo_clip(cr);
    const int ridges = 40;
    cairo_set_line_width(cr, 1.3);
    for (int i = 0; i < ridges; ++i)
    {
        // Forty ridges, one every 9 degrees, offset by the knob angle.
        const double a = angle + i * 2 * M_PI / ridges;
        // Ridges facing the light are bright, the far side dark.
        const double facing = std::cos(a - (-135 * kDeg));
        cairo_move_to(cr, c + (look.capRadius + 1) * std::cos(a), c + (look.capRadius + 1) * std::sin(a));
        cairo_line_to(cr, c + (r + 1) * std::cos(a), c + (r + 1) * std::sin(a));
        if (facing > 0)
            cairo_set_source_rgba(cr, 1, 1, 1, 0.25 + 0.35 * facing);
        else
            cairo_set_source_rgba(cr, 0, 0, 0, 0.18 - 0.22 * facing);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
    // The outline is drawn after the restore, so it is not clipped to the disc.
    cairo_arc(cr, c, c, r - 0.5, 0, 2 * M_PI);
    cairo_set_line_width(cr, 1);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.55);
    cairo_stroke(cr);
}

// The spun-metal cap: concentric grain that turns with the knob, and two fixed highlight lobes.
void paintCap(cairo_t* cr, const KnobLook& look, double c, double angle, const std::vector<double>& grain)
{
    const double r = look.capRadius;
    // The pixel surface is 2 r rounded up plus 2 on a side: 50 for a cap radius of 24 and 30 for
    // 14.
    const int size = static_cast<int>(std::ceil(2 * r)) + 2;
    cairo_surface_t* cap = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
    unsigned char* data = cairo_image_surface_get_data(cap);
    const int stride = cairo_image_surface_get_stride(cap);
    const double o = size / 2.0;
    const int slots = static_cast<int>(grain.size());
    for (int y = 0; y < size; ++y)
    {
        // Pixels are written directly as 32-bit ARGB32 words, with rows located by the stride
        // cairo reports.
        auto* row = reinterpret_cast<uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride);
        for (int x = 0; x < size; ++x)
        {
            const double dx = x + 0.5 - o, dy = y + 0.5 - o;
            const double theta = std::atan2(dy, dx);
            // lobes peaks at theta of -45 and 135 degrees, the upper right and lower left. It does
            // not depend on the angle, so the highlights stay put while the grain turns. t runs
            // from 0.42 to 0.87 before the grain and ripple are added.
            const double lobes = 0.5 + 0.5 * std::cos(2 * (theta + 45 * kDeg));
            double t = 0.42 + 0.45 * lobes * lobes;
            // Subtracting the angle makes the grain turn with the knob. The added 4π keeps the
            // fmod argument positive for every angle used here. The result maps to a slot from 0
            // to slots, and the modulo folds the top edge back to slot 0.
            double turned = std::fmod(theta - angle + 4 * M_PI, 2 * M_PI) / (2 * M_PI) * slots;
            t += 0.06 * grain[static_cast<size_t>(static_cast<int>(turned) % slots)];
            // A small sine of the distance from the centre adds the concentric rings of spun
            // metal.
            t += 0.03 * std::sin(std::hypot(dx, dy) * 2.7);
            t = std::fmin(1.0, std::fmax(0.0, t));
            auto ch = [&](double dark, double mid, double light)
            {
                // Interpolates dark to mid for t below 0.5 and mid to light above it. For example,
                // t of 0.25 lands halfway between dark and mid.
                const double v = t < 0.5 ? dark + (mid - dark) * t * 2 : mid + (light - mid) * (t - 0.5) * 2;
                return static_cast<uint32_t>(std::lround(v * 255));
            };
            // Alpha is forced to opaque, so the colour channels need no premultiplying.
            row[x] = 0xff000000u | (ch(look.metalDark.r, look.metalMid.r, look.metalLight.r) << 16) |
                     (ch(look.metalDark.g, look.metalMid.g, look.metalLight.g) << 8) |
                     ch(look.metalDark.b, look.metalMid.b, look.metalLight.b);
        }
    }
    // Cairo has to be told about direct pixel writes before the surface is used as a source.
    cairo_surface_mark_dirty(cap);
    cairo_save(cr);
    cairo_arc(cr, c, c, r, 0, 2 * M_PI);
    // The surface is offset so its centre lands on c, and the fill clips it to the cap disc.
    cairo_set_source_surface(cr, cap, c - o, c - o);
    cairo_fill(cr);
    cairo_surface_destroy(cap);
    // Bevel: bright upper-left rim, dark lower-right rim.
    cairo_pattern_t* rim = cairo_pattern_create_linear(c - r, c - r, c + r, c + r);
    cairo_pattern_add_color_stop_rgba(rim, 0, 1, 1, 1, 0.9);
    cairo_pattern_add_color_stop_rgba(rim, 0.5, 1, 1, 1, 0.1);
    cairo_pattern_add_color_stop_rgba(rim, 1, 0, 0, 0, 0.6);
    cairo_arc(cr, c, c, r - 0.7, 0, 2 * M_PI);
    cairo_set_line_width(cr, 1.4);
    cairo_set_source(cr, rim);
    cairo_stroke(cr);
    cairo_pattern_destroy(rim);
    cairo_restore(cr);
}

void paintPointer(cairo_t* cr, const KnobLook& look, double c, double angle)
{
    const double r = look.capRadius;
    const double ca = std::cos(angle), sa = std::sin(angle);
    cairo_save(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // An engraved line: a light edge below, the dark groove on top.
    cairo_move_to(cr, c + r * 0.3 * ca + 0.6, c + r * 0.3 * sa + 0.8);
    cairo_line_to(cr, c + (r - 3.5) * ca + 0.6, c + (r - 3.5) * sa + 0.8);
    cairo_set_line_width(cr, 3.4);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.55);
    cairo_stroke(cr);
    cairo_move_to(cr, c + r * 0.3 * ca, c + r * 0.3 * sa);
    cairo_line_to(cr, c + (r - 3.5) * ca, c + (r - 3.5) * sa);
    cairo_set_line_width(cr, 3.2);
    Shapes::setColor(cr, look.pointer);
    cairo_stroke(cr);
    // The matching notch on the skirt keeps the position readable from a distance.
    cairo_move_to(cr, c + (r + 1.5) * ca, c + (r + 1.5) * sa);
    cairo_line_to(cr, c + (look.skirtRadius - 1) * ca, c + (look.skirtRadius - 1) * sa);
    cairo_set_line_width(cr, 2.2);
    Shapes::setColor(cr, look.pointer);
    cairo_stroke(cr);
    cairo_restore(cr);
}
} // namespace

KnobLook KnobStrip::silverPedal()
{
    // The silver pedal knob uses every KnobLook default unchanged.
    return KnobLook{};
}

KnobLook KnobStrip::blueConsole()
{
    KnobLook look;
    look.frameSize = 42;
    look.frames = 80;
    look.skirtRadius = 19;
    look.capRadius = 14;
    look.scale = false;
    look.metalLight = rgb(0x9cc8ff);
    look.metalMid = rgb(0x2f6fc2);
    look.metalDark = rgb(0x0f2a55);
    look.pointer = rgb(0xffffff);
    return look;
}

double KnobStrip::frameAngle(const KnobLook& look, int frame)
{
    // A strip of one frame uses a divisor of 1 to avoid dividing by zero. Frame 0 gives
    // startDegrees, and the last frame gives start plus range. With 63 frames, frame 31 gives 135
    // + 270 × 31 / 62 = 270.
    const int last = look.frames > 1 ? look.frames - 1 : 1;
    return look.startDegrees + look.rangeDegrees * frame / last;
}

void KnobStrip::paint(Canvas& canvas, const KnobLook& look)
{
    cairo_t* cr = canvas.context();
    Prng prng(0x6b6e6f62ull);
    // One grain value per half degree of the cap's circle. Every frame shares the same table, so
    // the grain only rotates from frame to frame.
    std::vector<double> grain(720);
    for (double& g : grain)
        g = prng.signedUniform();
    // c is the centre of each frame's square, in frame-local coordinates after the translate.
    const double c = look.frameSize / 2.0;
    for (int f = 0; f < look.frames; ++f)
    {
        cairo_save(cr);
        cairo_translate(cr, 0, static_cast<double>(f) * look.frameSize);
        cairo_rectangle(cr, 0, 0, look.frameSize, look.frameSize);
        cairo_clip(cr);
        const double angle = frameAngle(look, f) * kDeg;
        if (look.scale)
            paintScale(cr, look, c);
        paintShadow(cr, look, c);
        paintSkirt(cr, look, c, angle);
        paintCap(cr, look, c, angle, grain);
        paintPointer(cr, look, c, angle);
        cairo_restore(cr);
    }
}
} // namespace Artwork
