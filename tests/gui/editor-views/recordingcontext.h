/*
 * A draw context for tests that records what views draw instead of rendering it. Lines and bitmaps
 * are always counted, and stored with their arguments only when recording is on; rectangles keep
 * just the last one with the fill and frame colours current then, and strings keep only their
 * alignment. Every other drawing call does nothing.
 */
#pragma once
// A draw context that records what views draw, for checking geometry without rendering.
#include "vstgui/lib/cdrawcontext.h"
#include <vector>

namespace EditorTest
{

// One recorded drawBitmap call: source bitmap, destination rectangle, offset into the bitmap and
// alpha.
struct BitmapDraw
{
    const VSTGUI::CBitmap* bitmap;
    VSTGUI::CRect dest;
    VSTGUI::CPoint offset;
    float alpha;
};

// One recorded drawLine call with the frame colour current when it was drawn.
struct LineDraw
{
    VSTGUI::CPoint start;
    VSTGUI::CPoint end;
    VSTGUI::CColor color;
};

class RecordingContext : public VSTGUI::CDrawContext
{
  public:
    // With `record` false only counts are kept, so drawing through it allocates nothing.
    explicit RecordingContext(bool record = true)
        : CDrawContext(VSTGUI::CRect(0, 0, 1000, 1000)), record(record)
    {
    }

    void drawLine(const VSTGUI::CPoint& start, const VSTGUI::CPoint& end) override
    {
        ++lineCount;
        if (record)
            lines.push_back({start, end, getFrameColor()});
    }
    // Keeps only the last rectangle, so it stores no list even with recording on.
    void drawRect(const VSTGUI::CRect& rect, VSTGUI::CDrawStyle /*style*/) override
    {
        ++rectCount;
        lastRect = rect;
        lastRectFill = getFillColor();
        lastRectFrame = getFrameColor();
    }
    void drawEllipse(const VSTGUI::CRect&, VSTGUI::CDrawStyle) override {}
    void drawPolygon(const std::vector<VSTGUI::CPoint>&, VSTGUI::CDrawStyle) override {}
    void drawBitmap(VSTGUI::CBitmap* bitmap, const VSTGUI::CRect& dest, const VSTGUI::CPoint& offset,
                    float alpha) override
    {
        ++bitmapCount;
        if (record)
            bitmaps.push_back({bitmap, dest, offset, alpha});
    }
    void clearRect(const VSTGUI::CRect&) override {}
    void drawGraphicsPath(VSTGUI::CGraphicsPath*, PathDrawMode) override {}
    void fillLinearGradient(VSTGUI::CGraphicsPath*, const VSTGUI::CGradient&, const VSTGUI::CPoint&,
                            const VSTGUI::CPoint&, bool) override
    {
    }
    // Only the alignment is kept, which is what the label tests read.
    void drawString(VSTGUI::UTF8StringPtr, const VSTGUI::CRect&, VSTGUI::CHoriTxtAlign align, bool) override
    {
        lastAlign = align;
    }
    // Every string measures zero wide.
    VSTGUI::CCoord getStringWidth(VSTGUI::UTF8StringPtr) override { return 0; }

    bool record;
    int lineCount{0};
    int rectCount{0};
    int bitmapCount{0};
    VSTGUI::CRect lastRect;
    VSTGUI::CColor lastRectFill;
    VSTGUI::CColor lastRectFrame;
    // Starts at left, so a draw that centres shows as a change.
    VSTGUI::CHoriTxtAlign lastAlign{VSTGUI::kLeftText};
    std::vector<LineDraw> lines;
    std::vector<BitmapDraw> bitmaps;
};

} // namespace EditorTest
