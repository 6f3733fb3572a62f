/*
 * Implements the drawing calls on one cairo context, with text laid out through Pango. Each
 * drawing method opens a Scope, which saves the cairo state and applies the clip rect, transform,
 * antialiasing, line width and dash from state. The Scope restores the cairo state on exit, so one
 * call's settings never carry into the next. setSourceColor multiplies each colour by globalAlpha.
 * addPath turns CGraphicsPath elements into a cairo path for path drawing and gradient fills.
 * getStringWidth measures text without a Scope.
 */
#include "cairodrawcontext.h"
#include "../platformaccess.h"
#include "cairobitmap.h"
#include <algorithm>
#include <cmath>
#include <pango/pangocairo.h>

namespace VSTGUI
{

// Applies clip, transform and antialiasing for one drawing operation and undoes them after.
class CairoDrawContext::Scope
{
  public:
    Scope(CairoDrawContext& c) : cr(c.cr)
    {
        cairo_save(cr);
        // The clip is added under the identity matrix, so clipRect is in surface coordinates and
        // unaffected by the view transform.
        cairo_identity_matrix(cr);
        const CRect& clip = c.state.clipRect;
        cairo_rectangle(cr, clip.left, clip.top, clip.getWidth(), clip.getHeight());
        cairo_clip(cr);
        const auto& t = c.state.transform;
        cairo_matrix_t m;
        // Cairo's argument order is xx, yx, xy, yy, x0, y0.
        cairo_matrix_init(&m, t.m11, t.m21, t.m12, t.m22, t.dx, t.dy);
        cairo_set_matrix(cr, &m);
        cairo_set_antialias(cr, c.state.drawMode & kAntiAliasing ? CAIRO_ANTIALIAS_DEFAULT
                                                                 : CAIRO_ANTIALIAS_NONE);
        cairo_set_line_width(cr, c.state.lineWidth);
        if (c.state.lineStyle != CLineStyle::kSolid)
        {
            // Example: dashed with width 2 gives 8 on, 8 off; any other non-solid style gives 2
            // on, 2 off.
            const double on = c.state.lineStyle == CLineStyle::kDashed ? 4. : 1.;
            const double dashes[] = {on * c.state.lineWidth, on * c.state.lineWidth};
            cairo_set_dash(cr, dashes, 2, 0);
        }
    }
    ~Scope() { cairo_restore(cr); }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

  private:
    cairo_t* cr;
};

CairoDrawContext::CairoDrawContext(cairo_t* cr, const CRect& surfaceRect)
    : CDrawContext(surfaceRect), cr(cairo_reference(cr))
{
}

CairoDrawContext::~CairoDrawContext()
{
    // Releases the reference taken in the constructor; the caller keeps its own.
    cairo_destroy(cr);
}

void CairoDrawContext::setSourceColor(const CColor& c)
{
    // Example: colour alpha 0.5 with globalAlpha 0.5 draws at 0.25.
    cairo_set_source_rgba(cr, c.normRed(), c.normGreen(), c.normBlue(), c.normAlpha() * state.globalAlpha);
}

void CairoDrawContext::fillAndStroke(CDrawStyle style)
{
    if (style == kDrawFilled || style == kDrawFilledAndStroked)
    {
        setSourceColor(state.fillColor);
        if (style == kDrawFilledAndStroked)
            cairo_fill_preserve(cr);
        else
            cairo_fill(cr);
    }
    if (style == kDrawStroked || style == kDrawFilledAndStroked)
    {
        setSourceColor(state.frameColor);
        cairo_stroke(cr);
    }
}

void CairoDrawContext::drawLine(const CPoint& start, const CPoint& end)
{
    Scope scope(*this);
    // Odd line widths sit on pixel centres so a 1-pixel line covers exactly one pixel row.
    const double half = std::fmod(state.lineWidth, 2.) == 1. ? 0.5 : 0.;
    cairo_move_to(cr, start.x + half, start.y + half);
    cairo_line_to(cr, end.x + half, end.y + half);
    setSourceColor(state.frameColor);
    cairo_stroke(cr);
}

void CairoDrawContext::drawRect(const CRect& rect, CDrawStyle style)
{
    Scope scope(*this);
    // Every style except kDrawStroked fills; every style except kDrawFilled strokes.
    if (style != kDrawStroked)
    {
        cairo_rectangle(cr, rect.left, rect.top, rect.getWidth(), rect.getHeight());
        setSourceColor(state.fillColor);
        cairo_fill(cr);
    }
    if (style != kDrawFilled)
    {
        // The outline lies inside the rectangle.
        const double h = state.lineWidth / 2.;
        cairo_rectangle(cr, rect.left + h, rect.top + h, rect.getWidth() - 2 * h, rect.getHeight() - 2 * h);
        setSourceColor(state.frameColor);
        cairo_stroke(cr);
    }
}

void CairoDrawContext::drawEllipse(const CRect& rect, CDrawStyle style)
{
    if (rect.getWidth() <= 0 || rect.getHeight() <= 0)
        return;
    Scope scope(*this);
    // The inner save/restore undoes only the scaling used to build the unit circle. The path
    // points stay where they were put, and the stroke width is not stretched by the scale.
    cairo_save(cr);
    cairo_translate(cr, rect.getCenter().x, rect.getCenter().y);
    cairo_scale(cr, rect.getWidth() / 2., rect.getHeight() / 2.);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    fillAndStroke(style);
}

void CairoDrawContext::drawPolygon(const std::vector<CPoint>& points, CDrawStyle style)
{
    if (points.size() < 2)
        return;
    Scope scope(*this);
    cairo_move_to(cr, points[0].x, points[0].y);
    for (size_t i = 1; i < points.size(); ++i)
        cairo_line_to(cr, points[i].x, points[i].y);
    // Fills are closed; a stroke-only polygon stays an open polyline.
    if (style != kDrawStroked)
        cairo_close_path(cr);
    fillAndStroke(style);
}

void CairoDrawContext::drawBitmap(CBitmap* bitmap, const CRect& dest, const CPoint& offset, float alpha)
{
    if (!bitmap)
        return;
    // Bitmaps from another backend are skipped without drawing.
    auto* cb = dynamic_cast<CairoBitmap*>(PlatformAccess::bitmap(*bitmap));
    if (!cb)
        return;
    Scope scope(*this);
    cairo_rectangle(cr, dest.left, dest.top, dest.getWidth(), dest.getHeight());
    cairo_clip(cr);
    // Places the bitmap so that its point at offset lands on the top-left corner of dest.
    cairo_set_source_surface(cr, cb->getSurface(), dest.left - offset.x, dest.top - offset.y);
    // Unscaled drawing copies pixels exactly; a zoom filters.
    const auto& t = state.transform;
    const bool unscaled = t.m11 == 1. && t.m22 == 1. && t.m12 == 0. && t.m21 == 0.;
    cairo_pattern_set_filter(cairo_get_source(cr), unscaled ? CAIRO_FILTER_NEAREST : CAIRO_FILTER_GOOD);
    cairo_paint_with_alpha(cr, alpha * state.globalAlpha);
}

void CairoDrawContext::clearRect(const CRect& rect)
{
    Scope scope(*this);
    // CLEAR sets the covered pixels to transparent, whatever the source.
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_rectangle(cr, rect.left, rect.top, rect.getWidth(), rect.getHeight());
    cairo_fill(cr);
}

void CairoDrawContext::addPath(const CGraphicsPath& path)
{
    for (const auto& e : path.getElements())
    {
        const CRect& r = e.rect;
        switch (e.type)
        {
        case CGraphicsPath::Element::kRect:
            cairo_rectangle(cr, r.left, r.top, r.getWidth(), r.getHeight());
            break;
        case CGraphicsPath::Element::kRoundRect:
        {
            // Radius is clamped to between 0 and half the shorter side: a 20x10 rect with radius 8
            // uses 5.
            const double rad = std::max(0., std::min(e.radius, std::min(r.getWidth(), r.getHeight()) / 2.));
            cairo_new_sub_path(cr);
            // Four quarter arcs, clockwise from the top-right corner.
            cairo_arc(cr, r.right - rad, r.top + rad, rad, -M_PI / 2, 0);
            cairo_arc(cr, r.right - rad, r.bottom - rad, rad, 0, M_PI / 2);
            cairo_arc(cr, r.left + rad, r.bottom - rad, rad, M_PI / 2, M_PI);
            cairo_arc(cr, r.left + rad, r.top + rad, rad, M_PI, 3 * M_PI / 2);
            cairo_close_path(cr);
            break;
        }
        case CGraphicsPath::Element::kEllipse:
        case CGraphicsPath::Element::kArc:
        {
            if (r.getWidth() <= 0 || r.getHeight() <= 0)
                break;
            cairo_matrix_t saved;
            // Only the matrix is saved and reset, so the arc points already added keep their
            // scaled shape.
            cairo_get_matrix(cr, &saved);
            cairo_translate(cr, r.getCenter().x, r.getCenter().y);
            cairo_scale(cr, r.getWidth() / 2., r.getHeight() / 2.);
            if (e.type == CGraphicsPath::Element::kEllipse)
            {
                // A full ellipse starts its own sub-path; an arc continues from the current point
                // with a joining line.
                cairo_new_sub_path(cr);
                cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
            }
            else
            {
                // Angles arrive in degrees; cairo takes radians.
                const double a1 = e.startAngle * M_PI / 180., a2 = e.endAngle * M_PI / 180.;
                if (e.clockwise)
                    cairo_arc(cr, 0, 0, 1, a1, a2);
                else
                    cairo_arc_negative(cr, 0, 0, 1, a1, a2);
            }
            cairo_set_matrix(cr, &saved);
            break;
        }
        case CGraphicsPath::Element::kMoveTo:
            cairo_move_to(cr, e.point.x, e.point.y);
            break;
        case CGraphicsPath::Element::kLineTo:
            cairo_line_to(cr, e.point.x, e.point.y);
            break;
        case CGraphicsPath::Element::kClose:
            cairo_close_path(cr);
            break;
        }
    }
}

void CairoDrawContext::drawGraphicsPath(CGraphicsPath* path, PathDrawMode mode)
{
    if (!path)
        return;
    Scope scope(*this);
    addPath(*path);
    if (mode == kPathStroked)
    {
        setSourceColor(state.frameColor);
        cairo_stroke(cr);
        return;
    }
    // The fill rule matters only for fills; strokes return above.
    cairo_set_fill_rule(cr, mode == kPathFilledEvenOdd ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
    setSourceColor(state.fillColor);
    cairo_fill(cr);
}

void CairoDrawContext::fillLinearGradient(CGraphicsPath* path, const CGradient& gradient,
                                          const CPoint& startPoint, const CPoint& endPoint, bool evenOdd)
{
    if (!path)
        return;
    Scope scope(*this);
    addPath(*path);
    cairo_pattern_t* pattern =
        cairo_pattern_create_linear(startPoint.x, startPoint.y, endPoint.x, endPoint.y);
    for (const auto& stop : gradient.getColorStops())
    {
        const CColor& c = stop.second;
        cairo_pattern_add_color_stop_rgba(pattern, stop.first, c.normRed(), c.normGreen(), c.normBlue(),
                                          c.normAlpha() * state.globalAlpha);
    }
    cairo_set_source(cr, pattern);
    cairo_set_fill_rule(cr, evenOdd ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
    cairo_fill(cr);
    // cairo_set_source keeps its own reference, so the pattern can be released here.
    cairo_pattern_destroy(pattern);
}

namespace
{

PangoLayout* makeLayout(cairo_t* cr, const CFontDesc& font, UTF8StringPtr text)
{
    PangoLayout* layout = pango_cairo_create_layout(cr);
    PangoFontDescription* desc = pango_font_description_new();
    // An empty font name falls back to the generic Sans family.
    pango_font_description_set_family(desc, font.getName().empty() ? "Sans" : font.getName().c_str());
    // Font sizes are pixel heights, independent of the screen's DPI.
    const double size = font.getSize() >= 1. ? std::min(font.getSize(), 1000.) : 1.;
    pango_font_description_set_absolute_size(desc, size * PANGO_SCALE);
    if (font.getStyle() & kBoldFace)
        pango_font_description_set_weight(desc, PANGO_WEIGHT_BOLD);
    if (font.getStyle() & kItalicFace)
        pango_font_description_set_style(desc, PANGO_STYLE_ITALIC);
    pango_layout_set_font_description(layout, desc);
    pango_font_description_free(desc);
    // -1 means the text is nul-terminated.
    pango_layout_set_text(layout, text, -1);
    return layout;
}

} // namespace

void CairoDrawContext::drawString(UTF8StringPtr string, const CRect& rect, CHoriTxtAlign align,
                                  bool antialias)
{
    if (!string || !*string)
        return;
    Scope scope(*this);
    cairo_rectangle(cr, rect.left, rect.top, rect.getWidth(), rect.getHeight());
    // Text outside the rect is clipped away.
    cairo_clip(cr);
    PangoLayout* layout = makeLayout(cr, state.font, string);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, antialias ? CAIRO_ANTIALIAS_GRAY : CAIRO_ANTIALIAS_NONE);
    pango_cairo_context_set_font_options(pango_layout_get_context(layout), options);
    cairo_font_options_destroy(options);
    // Makes the layout pick up the font options just set on its context.
    pango_layout_context_changed(layout);
    int w = 0, h = 0;
    pango_layout_get_pixel_size(layout, &w, &h);
    double x = rect.left;
    // Example: rect width 100 and text width 40 give x = left + 30 centred, or right - 40
    // right-aligned; the text is always centred vertically.
    if (align == kCenterText)
        x = rect.left + (rect.getWidth() - w) / 2.;
    else if (align == kRightText)
        x = rect.right - w;
    const double y = rect.top + (rect.getHeight() - h) / 2.;
    setSourceColor(state.fontColor);
    // Whole-pixel positions keep glyph edges sharp.
    cairo_move_to(cr, std::round(x), std::round(y));
    pango_cairo_show_layout(cr, layout);
    g_object_unref(layout);
}

CCoord CairoDrawContext::getStringWidth(UTF8StringPtr string)
{
    if (!string || !*string)
        return 0;
    PangoLayout* layout = makeLayout(cr, state.font, string);
    int w = 0, h = 0;
    pango_layout_get_pixel_size(layout, &w, &h);
    g_object_unref(layout);
    // Width in whole pixels of the layout as it would be drawn at the current matrix.
    return w;
}

} // namespace VSTGUI
