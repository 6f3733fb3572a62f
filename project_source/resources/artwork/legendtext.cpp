/*
 * Lays out and draws single-line legends with pango over cairo. Text is placed by its ink
 * rectangle rather than its logical box. makeLayout builds a fresh layout for each call, with a
 * fixed family, the weight, an absolute pixel size and optional letter spacing. inkOf reads the
 * ink extents back in pixels, and draw uses both to place and paint the text. Every layout is
 * created and released within a single call, so nothing is kept between legends.
 */
#include "legendtext.h"

#include <pango/pangocairo.h>

namespace Artwork
{
namespace
{
constexpr const char* kFamily = "DejaVu Sans";

// A layout for `text`; the caller unrefs it.
PangoLayout* makeLayout(cairo_t* cr, const std::string& text, const TextStyle& style)
{
    PangoLayout* layout = pango_cairo_create_layout(cr);
    // The options go on the layout's context before the font is set; pango_layout_context_changed
    // makes the layout drop any state it built from the old context.
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    pango_cairo_context_set_font_options(pango_layout_get_context(layout), options);
    cairo_font_options_destroy(options);
    pango_layout_context_changed(layout);

    PangoFontDescription* font = pango_font_description_new();
    pango_font_description_set_family(font, kFamily);
    pango_font_description_set_weight(font, style.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    // Absolute size is in device units times PANGO_SCALE, so sizePx 12 becomes 12 * 1024 = 12288.
    pango_font_description_set_absolute_size(font, style.sizePx * PANGO_SCALE);
    pango_layout_set_font_description(layout, font);
    pango_font_description_free(font);

    if (style.letterSpacingPx != 0)
    {
        PangoAttrList* attrs = pango_attr_list_new();
        // Spacing is truncated to whole Pango units: 1.2 px becomes 1228.
        pango_attr_list_insert(
            attrs, pango_attr_letter_spacing_new(static_cast<int>(style.letterSpacingPx * PANGO_SCALE)));
        pango_layout_set_attributes(layout, attrs);
        pango_attr_list_unref(attrs);
    }
    pango_layout_set_text(layout, text.c_str(), -1);
    return layout;
}

struct Ink
{
    double x, y, width, height;
};

Ink inkOf(PangoLayout* layout)
{
    PangoRectangle ink;
    pango_layout_get_extents(layout, &ink, nullptr);
    const double s = PANGO_SCALE;
    // Extents come in Pango units; dividing by PANGO_SCALE gives cairo pixels and keeps the
    // fractions.
    return {ink.x / s, ink.y / s, ink.width / s, ink.height / s};
}

double draw(cairo_t* cr, const std::string& text, double cx, double top, const TextStyle& style, Rgb color,
            double alpha)
{
    PangoLayout* layout = makeLayout(cr, text, style);
    const Ink ink = inkOf(layout);
    // Letter spacing adds a trailing gap after the last glyph; centre on the glyphs alone.
    cairo_move_to(cr, cx - ink.x - ink.width / 2.0, top - ink.y);
    Shapes::setColor(cr, color, alpha);
    pango_cairo_show_layout(cr, layout);
    g_object_unref(layout);
    return ink.width;
}
} // namespace

double LegendText::centred(cairo_t* cr, const std::string& text, double cx, double top,
                           const TextStyle& style)
{
    return draw(cr, text, cx, top, style, style.color, style.alpha);
}

double LegendText::embossed(cairo_t* cr, const std::string& text, double cx, double top,
                            const TextStyle& style, Rgb edge, double edgeAlpha)
{
    // The edge copy goes first, one pixel lower, so the main text covers all but its bottom
    // fringe. Both draws use the same style, so the width returned by the second draw also holds
    // for the first.
    draw(cr, text, cx, top + 1, style, edge, edgeAlpha);
    return draw(cr, text, cx, top, style, style.color, style.alpha);
}

double LegendText::width(cairo_t* cr, const std::string& text, const TextStyle& style)
{
    PangoLayout* layout = makeLayout(cr, text, style);
    const double w = inkOf(layout).width;
    g_object_unref(layout);
    return w;
}
} // namespace Artwork
