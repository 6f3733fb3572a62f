/*
 * Declares the drawing surface that views paint through. Drawing shapes, bitmaps and text is left
 * to subclasses, while this base class holds the pen state in one State struct: line, colours,
 * font, alpha, clip and transform. A vector of whole State values sits behind saving and restoring
 * that state. The nested Transform guard works on the current transform for one scope.
 */
#pragma once
#include "cbitmap.h"
#include "ccolor.h"
#include "cfont.h"
#include "cgradient.h"
#include "cgraphicspath.h"
#include "cgraphicstransform.h"
#include <vector>

namespace VSTGUI
{

enum CDrawStyle
{
    kDrawStroked = 0,
    kDrawFilled,
    kDrawFilledAndStroked
};

enum CHoriTxtAlign
{
    kLeftText = 0,
    kCenterText,
    kRightText
};

enum CDrawModeFlags
{
    // setDrawMode takes a plain int32_t, so these values are passed as integers; a new state
    // starts with kAntiAliasing.
    kAliasing = 0,
    kAntiAliasing = 1
};

enum class CLineStyle
{
    kSolid,
    kDashed,
    kDotted
};

// The drawing interface views paint through. Coordinates are those of the current
// transform; the clip rectangle is kept in device space so nested transforms keep it.
class CDrawContext : public CBaseObject
{
  public:
    enum PathDrawMode
    {
        kPathFilled,
        kPathFilledEvenOdd,
        kPathStroked
    };

    explicit CDrawContext(const CRect& surfaceRect);

    virtual void drawLine(const CPoint& start, const CPoint& end) = 0;
    // Packs the four coordinates into two points and forwards to the virtual point form, which is
    // the one a subclass implements.
    void drawLine(CCoord x1, CCoord y1, CCoord x2, CCoord y2) { drawLine({x1, y1}, {x2, y2}); }
    virtual void drawRect(const CRect& rect, CDrawStyle style = kDrawStroked) = 0;
    virtual void drawEllipse(const CRect& rect, CDrawStyle style = kDrawStroked) = 0;
    virtual void drawPolygon(const std::vector<CPoint>& points, CDrawStyle style = kDrawStroked) = 0;
    virtual void drawBitmap(CBitmap* bitmap, const CRect& dest, const CPoint& offset = CPoint(0, 0),
                            float alpha = 1.f) = 0;
    virtual void clearRect(const CRect& rect) = 0;
    virtual void drawGraphicsPath(CGraphicsPath* path, PathDrawMode mode = kPathFilled) = 0;
    // Shades the path's inside with a gradient running from startPoint to endPoint.
    virtual void fillLinearGradient(CGraphicsPath* path, const CGradient& gradient, const CPoint& startPoint,
                                    const CPoint& endPoint, bool evenOdd = false) = 0;
    virtual void drawString(UTF8StringPtr string, const CRect& rect, CHoriTxtAlign align = kCenterText,
                            bool antialias = true) = 0;
    virtual CCoord getStringWidth(UTF8StringPtr string) = 0;

    // Allocates with new and keeps no pointer, so releasing the path is up to the caller.
    CGraphicsPath* createGraphicsPath() { return new CGraphicsPath; }
    // A fresh path holding a single round-rect element with the given corner radius; the caller
    // releases it as with createGraphicsPath.
    CGraphicsPath* createRoundRectGraphicsPath(const CRect& rect, CCoord radius)
    {
        auto* p = new CGraphicsPath;
        p->addRoundRect(rect, radius);
        return p;
    }

    void setLineWidth(CCoord w) { state.lineWidth = w; }
    CCoord getLineWidth() const { return state.lineWidth; }
    void setLineStyle(CLineStyle s) { state.lineStyle = s; }
    CLineStyle getLineStyle() const { return state.lineStyle; }
    void setDrawMode(int32_t mode) { state.drawMode = mode; }
    int32_t getDrawMode() const { return state.drawMode; }
    void setFillColor(const CColor& c) { state.fillColor = c; }
    CColor getFillColor() const { return state.fillColor; }
    void setFrameColor(const CColor& c) { state.frameColor = c; }
    CColor getFrameColor() const { return state.frameColor; }
    void setFontColor(const CColor& c) { state.fontColor = c; }
    CColor getFontColor() const { return state.fontColor; }
    void setFont(const CFontDesc* font, CCoord size = 0, int32_t style = -1);
    const CFontDesc& getFont() const { return state.font; }
    void setGlobalAlpha(float a) { state.globalAlpha = a; }
    float getGlobalAlpha() const { return state.globalAlpha; }

    // Clip rectangles are given in the current (local) coordinates.
    void setClipRect(const CRect& clip);
    // Writes into the caller's rectangle and returns that same reference, so the result can be
    // used inside an expression.
    CRect& getClipRect(CRect& clip) const;
    // Copies surfaceRect with no transform applied, matching clipRect's device coordinates and
    // covering the whole surface.
    void resetClipRect() { state.clipRect = surfaceRect; }

    virtual void saveGlobalState();
    virtual void restoreGlobalState();

    const CGraphicsTransform& getCurrentTransform() const { return state.transform; }
    const CRect& getSurfaceRect() const { return surfaceRect; }

    // Scoped transform: concatenated onto the current one while it lives.
    class Transform
    {
      public:
        Transform(CDrawContext& context, const CGraphicsTransform& t);
        ~Transform();
        // Not copyable, so exactly one guard holds a given saved transform.
        Transform(const Transform&) = delete;
        Transform& operator=(const Transform&) = delete;

      private:
        CDrawContext& context;
        // The transform in effect before the guard, kept so the destructor can reinstate it.
        CGraphicsTransform saved;
    };

  protected:
    // A new context draws with these defaults: 1-unit solid antialiased lines, white fill, black
    // frame and text, 12-point Sans, full opacity and the identity transform.
    struct State
    {
        CCoord lineWidth{1.};
        CLineStyle lineStyle{CLineStyle::kSolid};
        int32_t drawMode{kAntiAliasing};
        CColor fillColor{kWhiteCColor};
        CColor frameColor{kBlackCColor};
        CColor fontColor{kBlackCColor};
        CFontDesc font{"Sans", 12};
        float globalAlpha{1.f};
        CRect clipRect; // device coordinates
        CGraphicsTransform transform;
    };
    State state;
    CRect surfaceRect;

  private:
    // Holds complete State values rather than single fields.
    std::vector<State> stateStack;
};

} // namespace VSTGUI
