/*
 * Draws the toolkit's CDrawContext operations with Direct2D on a given render target, and draws
 * text with DirectWrite. Each drawing method opens a Scope that applies the current state's clip,
 * transform and antialiasing. It then creates the brushes and stroke style it needs from the state
 * for that call alone, and the Scope restores the target when it leaves. Paths are translated by
 * FigureWriter into an ID2D1PathGeometry whose curves are built from Bezier pieces, and ellipses
 * and polygons take the same route. Bitmaps come from a shared D2DBitmapCache, and font families
 * are resolved once per font list and then cached.
 */
#include "d2ddrawcontext.h"
#include "../platformaccess.h"
#include "wicbitmap.h"
#include "windowsfontfaces.h"
#include <algorithm>
#include <cmath>

namespace VSTGUI
{
namespace
{

D2D1_POINT_2F point(const CPoint& p)
{
    return D2D1::Point2F(static_cast<FLOAT>(p.x), static_cast<FLOAT>(p.y));
}

D2D1_POINT_2F point(double x, double y)
{
    return D2D1::Point2F(static_cast<FLOAT>(x), static_cast<FLOAT>(y));
}

D2D1_RECT_F rectF(const CRect& r)
{
    return D2D1::RectF(static_cast<FLOAT>(r.left), static_cast<FLOAT>(r.top), static_cast<FLOAT>(r.right),
                       static_cast<FLOAT>(r.bottom));
}

D2D1_COLOR_F colorF(const CColor& c, float alpha)
{
    // The state's global alpha multiplies only the alpha channel.
    return D2D1::ColorF(static_cast<FLOAT>(c.normRed()), static_cast<FLOAT>(c.normGreen()),
                        static_cast<FLOAT>(c.normBlue()), static_cast<FLOAT>(c.normAlpha() * alpha));
}

// Our transform maps x' = m11 x + m12 y + dx; Direct2D's matrix is applied to row vectors.
D2D1_MATRIX_3X2_F matrix(const CGraphicsTransform& t)
{
    // The arguments are _11, _12, _21, _22, _31, _32, so a point maps to x' = x*m11 + y*m12 + dx
    // and y' = x*m21 + y*m22 + dy, the same mapping as ours.
    return D2D1::Matrix3x2F(static_cast<FLOAT>(t.m11), static_cast<FLOAT>(t.m21), static_cast<FLOAT>(t.m12),
                            static_cast<FLOAT>(t.m22), static_cast<FLOAT>(t.dx), static_cast<FLOAT>(t.dy));
}

// Points and tangents of an axis-aligned ellipse; angles in degrees, growing clockwise on screen.
struct EllipsePoint
{
    static CPoint at(const CPoint& centre, double rx, double ry, double degrees)
    {
        const double a = degrees * M_PI / 180.;
        // With y growing downwards, 90 degrees is the point ry below the centre.
        return CPoint(centre.x + rx * std::cos(a), centre.y + ry * std::sin(a));
    }
    // The derivative by the angle in radians.
    static CPoint tangent(double rx, double ry, double degrees)
    {
        const double a = degrees * M_PI / 180.;
        return CPoint(-rx * std::sin(a), ry * std::cos(a));
    }
};

// Builds figures from the toolkit's path elements, with the same sub-path rules as the cairo
// backend: a line without a current point starts a figure, a shape is a closed figure of its own.
class FigureWriter
{
  public:
    explicit FigureWriter(ID2D1GeometrySink* sink) : sink(sink) {}
    // Leaves a figure that is still open unclosed; the sink may only be closed after this runs.
    ~FigureWriter() { end(D2D1_FIGURE_END_OPEN); }

    void moveTo(const CPoint& p)
    {
        // Any current figure ends unclosed before the new one begins at p.
        end(D2D1_FIGURE_END_OPEN);
        begin(p);
    }
    void lineTo(const CPoint& p)
    {
        // Without an open figure the point only starts one; nothing is drawn to it.
        if (!open)
            begin(p);
        else
            sink->AddLine(point(p));
        current = p;
    }
    void close()
    {
        // A close with no open figure does nothing; after a close, the next lineTo starts a new
        // figure at its own point.
        if (open)
        {
            end(D2D1_FIGURE_END_CLOSED);
            current = start;
        }
    }
    void rect(const CRect& r)
    {
        // moveTo ends any preceding figure, so the rectangle is always a figure of its own.
        moveTo(r.getTopLeft());
        lineTo({r.right, r.top});
        lineTo({r.right, r.bottom});
        lineTo({r.left, r.bottom});
        close();
    }
    void roundRect(const CRect& r, CCoord radius)
    {
        // The radius is limited to half the shorter side: a 40 by 20 rectangle with radius 15 uses
        // 10, and a negative radius gives square corners.
        const double rad = std::max(0., std::min(radius, std::min(r.getWidth(), r.getHeight()) / 2.));
        moveTo({r.left + rad, r.top});
        lineTo({r.right - rad, r.top});
        // Each corner sweeps 90 degrees clockwise from the angle given: the top-right corner runs
        // from -90 (top) to 0 (right), and so on around.
        quarterTurn({r.right - rad, r.top + rad}, rad, -90.);
        lineTo({r.right, r.bottom - rad});
        quarterTurn({r.right - rad, r.bottom - rad}, rad, 0.);
        lineTo({r.left + rad, r.bottom});
        quarterTurn({r.left + rad, r.bottom - rad}, rad, 90.);
        lineTo({r.left, r.top + rad});
        quarterTurn({r.left + rad, r.top + rad}, rad, 180.);
        close();
    }
    void ellipse(const CRect& r)
    {
        const double rx = r.getWidth() / 2., ry = r.getHeight() / 2.;
        // Starts at the leftmost point, 180 degrees; the full 360-degree sweep becomes four
        // quarter curves back to it.
        moveTo({r.left, r.top + ry});
        curvesAlong(r.getCenter(), rx, ry, 180., 360.);
        close();
    }
    // Angles in degrees, 0 pointing right, growing clockwise.
    void arc(const CRect& r, double startAngle, double endAngle, bool clockwise)
    {
        // The sweep is normalised into [0, 360) and signed by direction. From 0 to 270
        // counter-clockwise gives 0 - 270 = -270, wrapped to 90 and drawn as -90; equal angles
        // give a zero sweep.
        double sweep = clockwise ? endAngle - startAngle : startAngle - endAngle;
        // Infinite or NaN angles add nothing to the path.
        if (!std::isfinite(sweep) || !std::isfinite(startAngle))
            return;
        sweep = std::fmod(sweep, 360.);
        if (sweep < 0)
            sweep += 360.;
        const double rx = r.getWidth() / 2., ry = r.getHeight() / 2.;
        const CPoint centre = r.getCenter();
        // Joins the arc to the current point by a line, or starts a figure at the arc's first
        // point; the arc itself is left open.
        lineTo(EllipsePoint::at(centre, rx, ry, startAngle));
        curvesAlong(centre, rx, ry, startAngle, clockwise ? sweep : -sweep);
    }

  private:
    void begin(const CPoint& p)
    {
        // Every figure is begun filled, so open figures are filled too when the geometry is
        // filled.
        sink->BeginFigure(point(p), D2D1_FIGURE_BEGIN_FILLED);
        open = true;
        start = current = p;
    }
    void end(D2D1_FIGURE_END how)
    {
        if (open)
            sink->EndFigure(how);
        open = false;
    }
    void quarterTurn(const CPoint& centre, double radius, double startAngle)
    {
        // A zero radius, as in a roundRect with square corners, adds no curve.
        if (radius > 0)
            curvesAlong(centre, radius, radius, startAngle, 90.);
    }
    // Elliptic arcs as cubic Bezier segments of at most a quarter turn each, the control points
    // at 4/3 tan(segment / 4) along the tangents (radial error below 0.03 % of the radius). Curves
    // rather than arc segments: Direct2D's arc segments are not drawn faithfully everywhere
    // (Wine draws them as straight lines), its curves are.
    void curvesAlong(const CPoint& centre, double rx, double ry, double startAngle, double sweep)
    {
        if (!open)
            begin(current);
        // A 270-degree sweep gives 3 pieces of 90 degrees and a 100-degree sweep gives 2 of 50;
        // the small epsilon keeps exactly 90 from rounding up to 2 pieces.
        const int pieces = std::max(1, static_cast<int>(std::ceil(std::abs(sweep) / 90. - 1e-9)));
        const double step = sweep / pieces;
        // For a quarter turn, k = 4/3 * tan(22.5 degrees), about 0.5523, so on a circle each
        // control point lies 0.5523 of the radius along the tangent. A negative sweep makes k
        // negative, which reverses the tangents with it.
        const double k = 4. / 3. * std::tan(step * M_PI / 180. / 4.);
        for (int i = 0; i < pieces; ++i)
        {
            const double a0 = startAngle + step * i, a1 = startAngle + step * (i + 1);
            const CPoint p0 = EllipsePoint::at(centre, rx, ry, a0), p3 = EllipsePoint::at(centre, rx, ry, a1);
            const CPoint d0 = EllipsePoint::tangent(rx, ry, a0), d1 = EllipsePoint::tangent(rx, ry, a1);
            sink->AddBezier(D2D1::BezierSegment(point(p0.x + k * d0.x, p0.y + k * d0.y),
                                                point(p3.x - k * d1.x, p3.y - k * d1.y), point(p3)));
            current = p3;
        }
    }

    ID2D1GeometrySink* sink;
    bool open{false};
    CPoint start, current;
};

bool hasFamily(IDWriteFontCollection* fonts, const std::wstring& name)
{
    UINT32 index = 0;
    BOOL exists = FALSE;
    // A null collection, as when there is no DirectWrite factory, counts as not installed.
    return fonts && SUCCEEDED(fonts->FindFamilyName(name.c_str(), &index, &exists)) && exists;
}

std::wstring firstFamilyName(IDWriteFontCollection* fonts)
{
    Win::ComPtr<IDWriteFontFamily> family;
    Win::ComPtr<IDWriteLocalizedStrings> names;
    UINT32 length = 0;
    // Reads index 0, the collection's first family, and its first localised name.
    if (FAILED(fonts->GetFontFamily(0, family.GetAddressOf())) ||
        FAILED(family->GetFamilyNames(names.GetAddressOf())) || FAILED(names->GetStringLength(0, &length)))
        return {};
    // The reported length excludes the terminator that GetString writes, so the buffer is one
    // longer and is trimmed afterwards.
    std::wstring name(length + 1, L'\0');
    if (FAILED(names->GetString(0, name.data(), length + 1)))
        return {};
    name.resize(length);
    return name;
}

WindowsFace chooseFont(const std::string& names)
{
    Win::ComPtr<IDWriteFontCollection> fonts;
    if (auto* factory = Win::writeFactory())
        factory->GetSystemFontCollection(fonts.GetAddressOf(), FALSE);
    const auto installed = [&](const std::wstring& family) { return hasFamily(fonts.Get(), family); };
    WindowsFace face = windowsFaceFor(names, installed);
    // Windows always has the fallback face; a system without it (a bare Wine prefix) would draw
    // no text at all for a missing family, so any installed family does better.
    if (!installed(face.family) && fonts && fonts->GetFontFamilyCount() > 0)
        if (auto family = firstFamilyName(fonts.Get()); !family.empty())
            face = {family, false};
    return face;
}

const WindowsFace& cachedFontChoice(const std::string& names)
{
    // Font lists are few and fixed (the built-in fonts and the layout's); the lookup walks the
    // system's font collection, so each list is resolved once.
    static std::vector<std::pair<std::string, WindowsFace>> cache;
    // Linear search, matching the exact text of the list.
    for (const auto& entry : cache)
        if (entry.first == names)
            return entry.second;
    cache.emplace_back(names, chooseFont(names));
    return cache.back().second;
}

} // namespace

// Applies clip, transform and antialiasing for one drawing operation and undoes them after.
class D2DDrawContext::Scope
{
  public:
    explicit Scope(D2DDrawContext& c) : target(c.target.Get())
    {
        // The clip is pushed under the identity transform, so clipRect is in surface pixels; the
        // state's transform is set only afterwards, for the drawing itself.
        target->SetTransform(D2D1::Matrix3x2F::Identity());
        const D2D1_ANTIALIAS_MODE mode = c.state.drawMode & kAntiAliasing ? D2D1_ANTIALIAS_MODE_PER_PRIMITIVE
                                                                          : D2D1_ANTIALIAS_MODE_ALIASED;
        // Edges are antialiased per primitive only when kAntiAliasing is in the draw mode;
        // otherwise they are aliased.
        target->SetAntialiasMode(mode);
        target->PushAxisAlignedClip(rectF(c.state.clipRect), D2D1_ANTIALIAS_MODE_ALIASED);
        target->SetTransform(matrix(c.state.transform));
    }
    ~Scope()
    {
        // Undoes the constructor's clip and transform; any clip a method pushes itself must be
        // popped before this runs.
        target->PopAxisAlignedClip();
        target->SetTransform(D2D1::Matrix3x2F::Identity());
    }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

  private:
    ID2D1RenderTarget* target;
};

D2DDrawContext::D2DDrawContext(ID2D1RenderTarget* target, D2DBitmapCache& bitmaps, const CRect& surfaceRect)
    : CDrawContext(surfaceRect), target(target), bitmaps(bitmaps)
{
}

Win::ComPtr<ID2D1SolidColorBrush> D2DDrawContext::brush(const CColor& color)
{
    Win::ComPtr<ID2D1SolidColorBrush> result;
    // Creates a new brush on each call; on failure the returned pointer is empty and callers skip
    // the drawing.
    target->CreateSolidColorBrush(colorF(color, state.globalAlpha), result.GetAddressOf());
    return result;
}

Win::ComPtr<ID2D1StrokeStyle> D2DDrawContext::strokeStyle()
{
    Win::ComPtr<ID2D1StrokeStyle> style;
    // A null stroke style draws a solid line, so solid lines need no object, and none is made
    // without a factory.
    if (state.lineStyle == CLineStyle::kSolid || !Win::d2dFactory())
        return style;
    // Dash lengths are in line widths, as in the cairo backend: 4 on 4 off, or 1 on 1 off.
    const FLOAT on = state.lineStyle == CLineStyle::kDashed ? 4.f : 1.f;
    const FLOAT dashes[] = {on, on};
    const auto properties =
        D2D1::StrokeStyleProperties(D2D1_CAP_STYLE_FLAT, D2D1_CAP_STYLE_FLAT, D2D1_CAP_STYLE_FLAT,
                                    D2D1_LINE_JOIN_MITER, 10.f, D2D1_DASH_STYLE_CUSTOM, 0.f);
    // Direct2D scales custom dash lengths by the stroke width, so a 2-pixel dashed line has
    // 8-pixel dashes.
    Win::d2dFactory()->CreateStrokeStyle(properties, dashes, 2, style.GetAddressOf());
    return style;
}

void D2DDrawContext::fillAndStroke(ID2D1Geometry* shape, CDrawStyle style)
{
    if (!shape)
        return;
    // The fill is drawn before the stroke, so the outline lies on top.
    if (style == kDrawFilled || style == kDrawFilledAndStroked)
        if (auto b = brush(state.fillColor))
            target->FillGeometry(shape, b.Get());
    if (style == kDrawStroked || style == kDrawFilledAndStroked)
        if (auto b = brush(state.frameColor))
            target->DrawGeometry(shape, b.Get(), static_cast<FLOAT>(state.lineWidth), strokeStyle().Get());
}

Win::ComPtr<ID2D1PathGeometry> D2DDrawContext::geometry(const CGraphicsPath& path, bool evenOdd)
{
    Win::ComPtr<ID2D1PathGeometry> result;
    Win::ComPtr<ID2D1GeometrySink> sink;
    if (!Win::d2dFactory() || FAILED(Win::d2dFactory()->CreatePathGeometry(result.GetAddressOf())) ||
        FAILED(result->Open(sink.GetAddressOf())))
        return nullptr;
    // Even-odd maps to Direct2D's alternate mode; otherwise the fill uses nonzero winding.
    sink->SetFillMode(evenOdd ? D2D1_FILL_MODE_ALTERNATE : D2D1_FILL_MODE_WINDING);
    {
        // The writer lives in its own block, so its destructor ends the last figure before the
        // sink is closed.
        FigureWriter writer(sink.Get());
        for (const auto& e : path.getElements())
        {
            switch (e.type)
            {
            case CGraphicsPath::Element::kRect:
                writer.rect(e.rect);
                break;
            case CGraphicsPath::Element::kRoundRect:
                writer.roundRect(e.rect, e.radius);
                break;
            case CGraphicsPath::Element::kEllipse:
                // Ellipses and arcs with no width or height are skipped.
                if (e.rect.getWidth() > 0 && e.rect.getHeight() > 0)
                    writer.ellipse(e.rect);
                break;
            case CGraphicsPath::Element::kArc:
                if (e.rect.getWidth() > 0 && e.rect.getHeight() > 0)
                    writer.arc(e.rect, e.startAngle, e.endAngle, e.clockwise);
                break;
            case CGraphicsPath::Element::kMoveTo:
                writer.moveTo(e.point);
                break;
            case CGraphicsPath::Element::kLineTo:
                writer.lineTo(e.point);
                break;
            case CGraphicsPath::Element::kClose:
                writer.close();
                break;
            }
        }
    }
    // A failure leaves no geometry, and fillAndStroke then draws nothing.
    if (FAILED(sink->Close()))
        return nullptr;
    return result;
}

void D2DDrawContext::drawLine(const CPoint& start, const CPoint& end)
{
    Scope scope(*this);
    // Odd line widths sit on pixel centres so a 1-pixel line covers exactly one pixel row.
    const double half = std::fmod(state.lineWidth, 2.) == 1. ? 0.5 : 0.;
    // With width 1, a line from (10,10) to (20,10) is drawn along y = 10.5 and covers row 10. With
    // width 2 it stays on y = 10 and covers rows 9 and 10.
    if (auto b = brush(state.frameColor))
        target->DrawLine(point(start.x + half, start.y + half), point(end.x + half, end.y + half), b.Get(),
                         static_cast<FLOAT>(state.lineWidth), strokeStyle().Get());
}

void D2DDrawContext::drawRect(const CRect& rect, CDrawStyle style)
{
    Scope scope(*this);
    // Both filled and filled-and-stroked fill; stroked alone skips the fill.
    if (style != kDrawStroked)
        if (auto b = brush(state.fillColor))
            target->FillRectangle(rectF(rect), b.Get());
    if (style != kDrawFilled)
    {
        // The outline lies inside the rectangle.
        const double h = state.lineWidth / 2.;
        // A 0,0,10,10 rectangle with width 2 strokes 1,1,9,9, covering 0 to 2 and 8 to 10.
        const CRect inner(rect.left + h, rect.top + h, rect.right - h, rect.bottom - h);
        if (auto b = brush(state.frameColor))
            target->DrawRectangle(rectF(inner), b.Get(), static_cast<FLOAT>(state.lineWidth),
                                  strokeStyle().Get());
    }
}

void D2DDrawContext::drawEllipse(const CRect& rect, CDrawStyle style)
{
    // An empty or inverted rectangle draws nothing.
    if (rect.getWidth() <= 0 || rect.getHeight() <= 0)
        return;
    // Through the path writer, so ellipses are made of the same curves as every other arc.
    CGraphicsPath path;
    path.addEllipse(rect);
    Scope scope(*this);
    auto shape = geometry(path, false);
    fillAndStroke(shape.Get(), style);
}

void D2DDrawContext::drawPolygon(const std::vector<CPoint>& points, CDrawStyle style)
{
    // Fewer than two points draw nothing.
    if (points.size() < 2)
        return;
    CGraphicsPath path;
    path.beginSubpath(points[0]);
    for (size_t i = 1; i < points.size(); ++i)
        path.addLine(points[i]);
    // A stroked polygon stays open, its last point not joined to the first; the fill styles close
    // it.
    if (style != kDrawStroked)
        path.closeSubpath();
    Scope scope(*this);
    auto shape = geometry(path, false);
    fillAndStroke(shape.Get(), style);
}

void D2DDrawContext::drawBitmap(CBitmap* bitmap, const CRect& dest, const CPoint& offset, float alpha)
{
    if (!bitmap)
        return;
    auto* wic = dynamic_cast<WicBitmap*>(PlatformAccess::bitmap(*bitmap));
    // Only WIC-backed bitmaps are drawn; the cache supplies their Direct2D copy.
    ID2D1Bitmap* pixels = wic ? bitmaps.copyOf(*wic) : nullptr;
    if (!pixels)
        return;
    Scope scope(*this);
    // Nested inside the scope's clip, so drawing is limited to both dest and the state's clip.
    target->PushAxisAlignedClip(rectF(dest), D2D1_ANTIALIAS_MODE_ALIASED);
    const CPoint size = wic->getSize();
    // The whole bitmap is placed so that the offset pixel lands at dest's top-left: dest at
    // (10,10), offset (5,3) and size 20 by 20 give (5,7,25,27), which is then clipped to dest.
    const CRect placed(dest.left - offset.x, dest.top - offset.y, dest.left - offset.x + size.x,
                       dest.top - offset.y + size.y);
    // Unscaled drawing copies pixels exactly; a zoom filters.
    const auto& t = state.transform;
    // A translation does not count as scaling; only the linear part of the transform is checked.
    const bool unscaled = t.m11 == 1. && t.m22 == 1. && t.m12 == 0. && t.m21 == 0.;
    target->DrawBitmap(pixels, rectF(placed), alpha * state.globalAlpha,
                       unscaled ? D2D1_BITMAP_INTERPOLATION_MODE_NEAREST_NEIGHBOR
                                : D2D1_BITMAP_INTERPOLATION_MODE_LINEAR);
    // Popped before the scope's clip, as clips form a stack.
    target->PopAxisAlignedClip();
}

void D2DDrawContext::clearRect(const CRect& rect)
{
    Scope scope(*this);
    target->PushAxisAlignedClip(rectF(rect), D2D1_ANTIALIAS_MODE_ALIASED);
    // Clear obeys the pushed clip, which is pushed under the state's transform, so only that
    // rectangle becomes transparent black.
    target->Clear(D2D1::ColorF(0.f, 0.f, 0.f, 0.f));
    target->PopAxisAlignedClip();
}

void D2DDrawContext::drawGraphicsPath(CGraphicsPath* path, PathDrawMode mode)
{
    if (!path)
        return;
    Scope scope(*this);
    auto shape = geometry(*path, mode == kPathFilledEvenOdd);
    // Anything but kPathStroked fills, with the fill rule chosen when the geometry is built.
    fillAndStroke(shape.Get(), mode == kPathStroked ? kDrawStroked : kDrawFilled);
}

void D2DDrawContext::fillLinearGradient(CGraphicsPath* path, const CGradient& gradient,
                                        const CPoint& startPoint, const CPoint& endPoint, bool evenOdd)
{
    if (!path)
        return;
    std::vector<D2D1_GRADIENT_STOP> stops;
    for (const auto& stop : gradient.getColorStops())
        stops.push_back({static_cast<FLOAT>(stop.first), colorF(stop.second, state.globalAlpha)});
    // With no stops, or more than a 16-bit count allows, nothing is drawn.
    if (stops.empty() || stops.size() > 0xFFFF)
        return;
    Scope scope(*this);
    auto shape = geometry(*path, evenOdd);
    Win::ComPtr<ID2D1GradientStopCollection> collection;
    Win::ComPtr<ID2D1LinearGradientBrush> shading;
    // The gradient's end points lie in the same transformed coordinates as the path.
    if (shape &&
        SUCCEEDED(target->CreateGradientStopCollection(stops.data(), static_cast<UINT32>(stops.size()),
                                                       collection.GetAddressOf())) &&
        SUCCEEDED(target->CreateLinearGradientBrush(
            D2D1::LinearGradientBrushProperties(point(startPoint), point(endPoint)), collection.Get(),
            shading.GetAddressOf())))
        target->FillGeometry(shape.Get(), shading.Get());
}

Win::ComPtr<IDWriteTextLayout> D2DDrawContext::textLayout(UTF8StringPtr string)
{
    IDWriteFactory* factory = Win::writeFactory();
    const std::wstring text = Win::widen(string);
    // Empty text, a missing factory, or more than 0xFFFFFF UTF-16 units give no layout.
    if (!factory || text.empty() || text.size() > 0xFFFFFF)
        return nullptr;
    const CFontDesc& font = state.font;
    // The family is resolved once per font list; bold and italic come from the style bits.
    const WindowsFace& choice = cachedFontChoice(font.getName());
    // Font sizes are pixel heights; the render targets run at 96 DPI, so pixels are DIPs.
    const double size = font.getSize() >= 1. ? std::min(font.getSize(), 1000.) : 1.;
    Win::ComPtr<IDWriteTextFormat> format;
    Win::ComPtr<IDWriteTextLayout> layout;
    if (FAILED(factory->CreateTextFormat(
            choice.family.c_str(), nullptr,
            font.getStyle() & kBoldFace ? DWRITE_FONT_WEIGHT_BOLD : DWRITE_FONT_WEIGHT_NORMAL,
            font.getStyle() & kItalicFace ? DWRITE_FONT_STYLE_ITALIC : DWRITE_FONT_STYLE_NORMAL,
            choice.condensed ? DWRITE_FONT_STRETCH_CONDENSED : DWRITE_FONT_STRETCH_NORMAL,
            static_cast<FLOAT>(size), L"en-us", format.GetAddressOf())))
        return nullptr;
    // No wrapping inside the very large layout box keeps every string on one line, so the metrics
    // give its single-line extent.
    format->SetWordWrapping(DWRITE_WORD_WRAPPING_NO_WRAP);
    if (FAILED(factory->CreateTextLayout(text.c_str(), static_cast<UINT32>(text.size()), format.Get(),
                                         100000.f, 100000.f, layout.GetAddressOf())))
        return nullptr;
    return layout;
}

void D2DDrawContext::drawString(UTF8StringPtr string, const CRect& rect, CHoriTxtAlign align, bool antialias)
{
    if (!string || !*string)
        return;
    auto layout = textLayout(string);
    DWRITE_TEXT_METRICS metrics{};
    if (!layout || FAILED(layout->GetMetrics(&metrics)))
        return;
    // The width includes trailing spaces, as getStringWidth's does, so aligned text and the
    // measured width agree.
    const double w = metrics.widthIncludingTrailingWhitespace, h = metrics.height;
    double x = rect.left;
    if (align == kCenterText)
        x = rect.left + (rect.getWidth() - w) / 2.;
    else if (align == kRightText)
        x = rect.right - w;
    // Centred vertically: a 20-pixel rectangle and a 14-pixel line height give y = top + 3.
    const double y = rect.top + (rect.getHeight() - h) / 2.;
    Scope scope(*this);
    // Text running past rect, such as centred text wider than the rectangle that starts left of
    // rect.left, is cut off at the rectangle.
    target->PushAxisAlignedClip(rectF(rect), D2D1_ANTIALIAS_MODE_ALIASED);
    target->SetTextAntialiasMode(antialias ? D2D1_TEXT_ANTIALIAS_MODE_GRAYSCALE
                                           : D2D1_TEXT_ANTIALIAS_MODE_ALIASED);
    // Rounding the origin to whole pixels keeps glyphs on the pixel grid.
    if (auto b = brush(state.fontColor))
        target->DrawTextLayout(point(std::round(x), std::round(y)), layout.Get(), b.Get());
    target->PopAxisAlignedClip();
}

CCoord D2DDrawContext::getStringWidth(UTF8StringPtr string)
{
    if (!string || !*string)
        return 0;
    auto layout = textLayout(string);
    DWRITE_TEXT_METRICS metrics{};
    if (!layout || FAILED(layout->GetMetrics(&metrics)))
        return 0;
    // Rounded up to whole pixels, so 37.2 becomes 38; null or empty strings and layout failures
    // give 0.
    return std::ceil(metrics.widthIncludingTrailingWhitespace);
}

} // namespace VSTGUI
