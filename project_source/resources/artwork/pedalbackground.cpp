/*
 * Paints the two page backgrounds with cairo in layers, bottom first. paintCommon draws the bench,
 * the enclosure with jacks, screws and side legends, the header, the inset plate, the switch
 * recess and the footer, each over the last. paintAbout then sets the product text on the plate.
 * Positions come from PanelGeometry, plus fixed page coordinates such as the jack heights 178 and
 * 262 and the about-text rows. Each texture is a page-sized noise surface with its own fixed seed,
 * so every render comes out identical.
 */
#include "pedalbackground.h"

#include "legendtext.h"
#include "noisetexture.h"
#include "panelgeometry.h"
#include "shapes.h"

#include <cmath>

namespace Artwork
{
namespace
{
namespace G = PanelGeometry;

const Rgb kEnamel = rgb(0x3f8f86); // sea-green enamel
const Rgb kEnamelDeep = rgb(0x2c6d66);
const Rgb kPlate = rgb(0xeee7d3); // cream plate: black captions read well on it
const Rgb kPlateEdge = rgb(0xcfc6ad);
const Rgb kInk = rgb(0x1b1d1f);   // silk-screen on the plate
const Rgb kCream = rgb(0xf4efdf); // silk-screen on the enamel

void paintBench(cairo_t* cr)
{
    // Radial vignette centred a little above mid-page, at (366, 305.55). It is light inside radius
    // 60 and darkens out to radius 560, which lies beyond every page corner; the farthest corner
    // is about 529 px away.
    cairo_pattern_t* bench = cairo_pattern_create_radial(G::centreX, G::pageHeight * 0.45, 60, G::centreX,
                                                         G::pageHeight * 0.45, 560);
    Shapes::addStop(bench, 0, rgb(0x34363a));
    Shapes::addStop(bench, 1, rgb(0x111214));
    cairo_rectangle(cr, 0, 0, G::pageWidth, G::pageHeight);
    cairo_set_source(cr, bench);
    cairo_fill(cr);
    cairo_pattern_destroy(bench);
    // The bench grain is painted unclipped over the whole page.
    cairo_surface_t* grain = NoiseTexture::enamel(G::pageWidth, G::pageHeight, 0x62656e6368ull, 0.05);
    cairo_set_source_surface(cr, grain, 0, 0);
    cairo_paint(cr);
    cairo_surface_destroy(grain);
}

// A jack barrel leaving the side of the enclosure; `dir` is -1 on the left side, +1 on the right.
void paintJack(cairo_t* cr, double edgeX, double cy, int dir)
{
    const double len = 20, h = 22;
    // x0 is the barrel's left edge: a left-side barrel ends at edgeX and a right-side one starts
    // there.
    const double x0 = dir < 0 ? edgeX - len : edgeX;
    cairo_rectangle(cr, x0 + 1, cy - h / 2 + 3, len, h);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.45);
    cairo_fill(cr);
    cairo_pattern_t* barrel = cairo_pattern_create_linear(0, cy - h / 2, 0, cy + h / 2);
    Shapes::addStop(barrel, 0, rgb(0x6b7075));
    Shapes::addStop(barrel, 0.3, rgb(0xf3f4f5));
    Shapes::addStop(barrel, 0.6, rgb(0xa3a7ab));
    Shapes::addStop(barrel, 1, rgb(0x45494d));
    cairo_rectangle(cr, x0, cy - h / 2, len, h);
    cairo_set_source(cr, barrel);
    cairo_fill(cr);
    // Hex nut facets and thread lines across the barrel.
    cairo_set_line_width(cr, 1);
    for (int i = 1; i < 5; ++i)
    {
        // Four lines at fifths of the length, each on a half pixel so the 1 px stroke fills one
        // whole column.
        const double x = x0 + i * len / 5;
        cairo_move_to(cr, x + 0.5, cy - h / 2);
        cairo_line_to(cr, x + 0.5, cy + h / 2);
    }
    cairo_set_source_rgba(cr, 0, 0, 0, 0.25);
    cairo_stroke(cr);
    cairo_pattern_destroy(barrel);
}

void paintJackLegend(cairo_t* cr, const std::string& text, double cx, double cy, double rotation)
{
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, rotation);
    TextStyle style;
    style.sizePx = 9.5;
    style.bold = true;
    style.letterSpacingPx = 1.2;
    style.color = kCream;
    // Drawn centred on the rotated origin, so -M_PI/2 reads upward along the left side and M_PI/2
    // reads downward along the right.
    LegendText::centred(cr, text, 0, -3.5, style);
    cairo_restore(cr);
}

void paintEnclosure(cairo_t* cr)
{
    // Jacks first: the enclosure covers their inner ends.
    for (double y : {178.0, 262.0})
    {
        // Each jack starts 2 px inside the enclosure edge, so no gap shows where the body covers
        // it.
        paintJack(cr, G::pedalLeft + 2, y, -1);
        paintJack(cr, G::pedalLeft + G::pedalWidth - 2, y, +1);
    }
    // The shadow is inset 4 px at the sides and pushed 10 px down, then spread 14 px, so most of
    // it falls below the enclosure.
    Shapes::softShadow(cr, G::pedalLeft + 4, G::pedalTop + 10, G::pedalWidth - 8, G::pedalHeight - 6,
                       G::pedalRadius, 14, 0.75);
    Shapes::roundedRect(cr, G::pedalLeft, G::pedalTop, G::pedalWidth, G::pedalHeight, G::pedalRadius);
    cairo_pattern_t* enamel = cairo_pattern_create_linear(
        G::pedalLeft, G::pedalTop, G::pedalLeft + G::pedalWidth * 0.4, G::pedalTop + G::pedalHeight);
    Shapes::addStop(enamel, 0, rgb(0x4fa197));
    Shapes::addStop(enamel, 0.55, kEnamel);
    Shapes::addStop(enamel, 1, kEnamelDeep);
    cairo_set_source(cr, enamel);
    // fill_preserve keeps the rounded path for the clip below and for the rim stroke inside it.
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(enamel);
    cairo_save(cr);
    // With the clip on the enclosure, only the inner half of the 7 px rim stroke shows, a 3.5 px
    // band inside the edge.
    cairo_clip_preserve(cr);
    cairo_surface_t* grain = NoiseTexture::enamel(G::pageWidth, G::pageHeight, 0x656e616d656cull, 0.06);
    cairo_set_source_surface(cr, grain, 0, 0);
    cairo_paint(cr);
    cairo_surface_destroy(grain);
    // Rounded edges catch the light on top and fall into shade at the bottom.
    cairo_pattern_t* rim = cairo_pattern_create_linear(0, G::pedalTop, 0, G::pedalTop + G::pedalHeight);
    cairo_pattern_add_color_stop_rgba(rim, 0, 1, 1, 1, 0.55);
    cairo_pattern_add_color_stop_rgba(rim, 0.08, 1, 1, 1, 0.12);
    cairo_pattern_add_color_stop_rgba(rim, 0.9, 0, 0, 0, 0.15);
    cairo_pattern_add_color_stop_rgba(rim, 1, 0, 0, 0, 0.6);
    cairo_set_line_width(cr, 7);
    cairo_set_source(cr, rim);
    cairo_stroke(cr);
    cairo_pattern_destroy(rim);
    cairo_restore(cr);
    Shapes::roundedRect(cr, G::pedalLeft + 0.5, G::pedalTop + 0.5, G::pedalWidth - 1, G::pedalHeight - 1,
                        G::pedalRadius);
    cairo_set_line_width(cr, 1);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.7);
    cairo_stroke(cr);

    const double inset = 15;
    const double angles[] = {0.35, 1.1, 0.8, 0.15};
    const double xs[] = {G::pedalLeft + inset, G::pedalLeft + G::pedalWidth - inset};
    const double ys[] = {G::pedalTop + inset, G::pedalTop + G::pedalHeight - inset};
    // i % 2 picks left or right and i / 2 picks top or bottom, giving top-left, top-right,
    // bottom-left and bottom-right, each slot at its own angle.
    for (int i = 0; i < 4; ++i)
        Shapes::screw(cr, xs[i % 2], ys[i / 2], 5.5, angles[i]);

    // The legends sit 9.5 px inside each side edge, at the same heights as the jacks.
    const double midLeft = G::pedalLeft + 9.5;
    const double midRight = G::pedalLeft + G::pedalWidth - 9.5;
    paintJackLegend(cr, "OUT L", midLeft, 178, -M_PI / 2);
    paintJackLegend(cr, "OUT R", midLeft, 262, -M_PI / 2);
    paintJackLegend(cr, "IN L", midRight, 178, M_PI / 2);
    paintJackLegend(cr, "IN R", midRight, 262, M_PI / 2);
}

void paintHeader(cairo_t* cr)
{
    TextStyle brand;
    brand.sizePx = 25;
    brand.bold = true;
    brand.letterSpacingPx = 5;
    brand.color = kCream;
    // The dark edge colour gives the printed-on look of embossed.
    LegendText::embossed(cr, "BRINDLEWAVE", G::centreX, G::headerTop, brand, rgb(0x0d2a27), 0.6);
}

void paintFooter(cairo_t* cr)
{
    TextStyle line;
    line.sizePx = 14;
    line.bold = true;
    line.letterSpacingPx = 6;
    line.color = kCream;
    LegendText::embossed(cr, "STEREO FLANGER", G::centreX, G::footerTop + 10, line, rgb(0x0d2a27), 0.55);
    TextStyle maker;
    maker.sizePx = 9.5;
    maker.letterSpacingPx = 3;
    maker.color = kCream;
    maker.alpha = 0.8;
    LegendText::centred(cr, "VELGRAVE", G::centreX, G::footerTop + 33, maker);
}

void paintPlate(cairo_t* cr)
{
    // The plate is set into the lid: a shadow on its upper edge, light on its lower edge.
    Shapes::roundedRect(cr, G::plateLeft - 1.5, G::plateTop - 1.5, G::plateWidth + 3, G::plateHeight + 3,
                        G::plateRadius + 1.5);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.35);
    cairo_fill(cr);
    // This black shape is 1.5 px shorter. Once the plate covers the middle, the ring shows black
    // at the top and sides and white only along a 1.5 px strip at the bottom.
    Shapes::roundedRect(cr, G::plateLeft - 1.5, G::plateTop - 1.5, G::plateWidth + 3, G::plateHeight + 1.5,
                        G::plateRadius + 1.5);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.5);
    cairo_fill(cr);
    Shapes::roundedRect(cr, G::plateLeft, G::plateTop, G::plateWidth, G::plateHeight, G::plateRadius);
    cairo_pattern_t* plate = cairo_pattern_create_linear(0, G::plateTop, 0, G::plateTop + G::plateHeight);
    Shapes::addStop(plate, 0, rgb(0xf6f1e1));
    Shapes::addStop(plate, 1, kPlate);
    cairo_set_source(cr, plate);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(plate);
    cairo_save(cr);
    // cairo_clip consumes the path, so the border below starts a fresh one.
    cairo_clip(cr);
    cairo_surface_t* grain = NoiseTexture::enamel(G::pageWidth, G::pageHeight, 0x706c617465ull, 0.03);
    cairo_set_source_surface(cr, grain, 0, 0);
    cairo_paint(cr);
    cairo_surface_destroy(grain);
    cairo_restore(cr);
    // A silk-screened border line a few pixels inside the plate's edge.
    Shapes::roundedRect(cr, G::plateLeft + 5.5, G::plateTop + 5.5, G::plateWidth - 11, G::plateHeight - 11,
                        G::plateRadius - 4);
    cairo_set_line_width(cr, 1);
    Shapes::setColor(cr, kPlateEdge);
    cairo_stroke(cr);
}

// The well around the foot switch, so the treadle looks mounted rather than pasted on.
void paintSwitchRecess(cairo_t* cr)
{
    const double m = 3;
    // With m = 3 the well spans x 228..504 and y 385..587. That lies within the switch bitmap's
    // rectangle of 221..511 by 380..594.
    Shapes::roundedRect(cr, G::switchLeft + 10 - m, G::switchTop + 8 - m, G::switchWidth - 20 + 2 * m,
                        G::switchHeight - 22 + 2 * m + 4, 22 + m);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.28);
    cairo_fill(cr);
}

void paintAboutText(cairo_t* cr, const AboutText& about)
{
    TextStyle name;
    name.sizePx = 26;
    name.bold = true;
    name.color = kInk;
    LegendText::centred(cr, about.product, G::centreX, 134, name);
    TextStyle kind;
    kind.sizePx = 13;
    kind.letterSpacingPx = 4;
    kind.color = rgb(0x2c6d66);
    LegendText::centred(cr, "STEREO FLANGER", G::centreX, 172, kind);

    // A gentle wave between the product and its maker.
    cairo_save(cr);
    // 121 points span 220 px centred on centreX. sin(4πt) gives two full waves, and sin(πt) tapers
    // them to zero at both ends, so the line starts and ends at y 212 and no peak exceeds 7 px.
    for (int i = 0; i <= 120; ++i)
    {
        const double t = i / 120.0;
        const double x = G::centreX - 110 + t * 220;
        const double y = 212 - 7 * std::sin(t * 4 * M_PI) * std::sin(t * M_PI);
        if (i == 0)
            cairo_move_to(cr, x, y);
        else
            cairo_line_to(cr, x, y);
    }
    cairo_set_line_width(cr, 2);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    Shapes::setColor(cr, kEnamel);
    cairo_stroke(cr);
    cairo_restore(cr);

    TextStyle label;
    label.sizePx = 11;
    label.letterSpacingPx = 2;
    label.color = rgb(0x6a6455);
    TextStyle value;
    value.sizePx = 17;
    value.bold = true;
    value.color = kInk;
    // The label rows are at 242 and 292, each with its value 17 px lower, all inside the plate's y
    // range of 56 to 346.
    LegendText::centred(cr, "MADE BY", G::centreX, 242, label);
    LegendText::centred(cr, about.vendor, G::centreX, 259, value);
    LegendText::centred(cr, "VERSION", G::centreX, 292, label);
    LegendText::centred(cr, about.version, G::centreX, 309, value);
}

void paintCommon(cairo_t* cr)
{
    // The call order sets the stacking: the plate covers the enclosure and anything earlier, and
    // paintAbout's text must come after all of it.
    paintBench(cr);
    paintEnclosure(cr);
    paintHeader(cr);
    paintPlate(cr);
    paintSwitchRecess(cr);
    paintFooter(cr);
}
} // namespace

void PedalBackground::paintControls(Canvas& canvas)
{
    paintCommon(canvas.context());
}

void PedalBackground::paintAbout(Canvas& canvas, const AboutText& about)
{
    paintCommon(canvas.context());
    paintAboutText(canvas.context(), about);
}
} // namespace Artwork
