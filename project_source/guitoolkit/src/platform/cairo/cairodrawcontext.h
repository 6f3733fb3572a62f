/*
 * Declares the cairo-backed CDrawContext: every override draws on the one cairo_t using the shared
 * state. Private helpers handle colour, path conversion and the fill-then-stroke step.
 */
#pragma once
// Internal: CDrawContext on a cairo context (window surfaces and offscreen images alike).
#include "vstgui/lib/cdrawcontext.h"
#include <cairo.h>

namespace VSTGUI
{

class CairoDrawContext : public CDrawContext
{
  public:
    // Takes its own reference on cr, released in the destructor; surfaceRect goes to CDrawContext.
    CairoDrawContext(cairo_t* cr, const CRect& surfaceRect);
    ~CairoDrawContext() override;

    void drawLine(const CPoint& start, const CPoint& end) override;
    void drawRect(const CRect& rect, CDrawStyle style) override;
    void drawEllipse(const CRect& rect, CDrawStyle style) override;
    void drawPolygon(const std::vector<CPoint>& points, CDrawStyle style) override;
    void drawBitmap(CBitmap* bitmap, const CRect& dest, const CPoint& offset, float alpha) override;
    void clearRect(const CRect& rect) override;
    void drawGraphicsPath(CGraphicsPath* path, PathDrawMode mode) override;
    void fillLinearGradient(CGraphicsPath* path, const CGradient& gradient, const CPoint& startPoint,
                            const CPoint& endPoint, bool evenOdd) override;
    void drawString(UTF8StringPtr string, const CRect& rect, CHoriTxtAlign align, bool antialias) override;
    CCoord getStringWidth(UTF8StringPtr string) override;

  private:
    class Scope;
    void setSourceColor(const CColor& color);
    void addPath(const CGraphicsPath& path);
    void fillAndStroke(CDrawStyle style);

    // The context every call draws on; held by reference for this object's lifetime.
    cairo_t* cr;
};

} // namespace VSTGUI
