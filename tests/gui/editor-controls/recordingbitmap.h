#pragma once
// A blank bitmap that remembers where it was last drawn from, to check film-strip frames.
#include "vstgui/lib/cbitmap.h"

namespace EditorTest
{

class RecordingBitmap : public VSTGUI::CBitmap
{
  public:
    RecordingBitmap(VSTGUI::CCoord width, VSTGUI::CCoord height) : CBitmap(width, height) {}
    void draw(VSTGUI::CDrawContext* context, const VSTGUI::CRect& destRect, const VSTGUI::CPoint& offset,
              float alpha) override
    {
        ++draws;
        lastDest = destRect;
        lastOffset = offset;
        lastAlpha = alpha;
        CBitmap::draw(context, destRect, offset, alpha);
    }
    int draws{0};
    VSTGUI::CRect lastDest;
    VSTGUI::CPoint lastOffset;
    float lastAlpha{0.f};
};

} // namespace EditorTest
