#pragma once
// Internal: CDrawContext on a Direct2D render target (window and offscreen alike), with text
// through DirectWrite. The caller brackets the drawing with the target's BeginDraw/EndDraw and
// keeps the target's bitmap cache, which bitmaps are drawn from.
#include "vstgui/lib/cdrawcontext.h"
#include "winsystem.h"

namespace VSTGUI
{

class D2DBitmapCache;

class D2DDrawContext : public CDrawContext
{
  public:
    D2DDrawContext(ID2D1RenderTarget* target, D2DBitmapCache& bitmaps, const CRect& surfaceRect);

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
    Win::ComPtr<ID2D1SolidColorBrush> brush(const CColor& color);
    Win::ComPtr<ID2D1StrokeStyle> strokeStyle();
    Win::ComPtr<ID2D1PathGeometry> geometry(const CGraphicsPath& path, bool evenOdd);
    void fillAndStroke(ID2D1Geometry* shape, CDrawStyle style);
    Win::ComPtr<IDWriteTextLayout> textLayout(UTF8StringPtr string);

    Win::ComPtr<ID2D1RenderTarget> target;
    D2DBitmapCache& bitmaps;
};

} // namespace VSTGUI
