#pragma once
// Internal: a frame without a window; it paints into a cairo image on request.
#include "../iplatformframe.h"
#include "vstgui/lib/ccolor.h"
#include <cairo.h>

namespace VSTGUI
{

class OffscreenFrame : public IPlatformFrame
{
  public:
    OffscreenFrame(CFrame* frame, const CRect& size);
    ~OffscreenFrame() override;

    bool setSize(const CRect& size) override;
    void invalidRect(const CRect& rect) override;
    PlatformType getPlatformType() const override { return PlatformType::kOffscreen; }

    // Paints the invalid region (everything after a resize).
    bool redraw();
    bool getPixel(int32_t x, int32_t y, CColor& color);
    bool writePNG(UTF8StringPtr path);
    const CRect& getDirtyRect() const { return dirty; }

  private:
    bool ensureSurface();

    CFrame* frame;
    CRect size;
    CRect dirty;
    cairo_surface_t* surface{nullptr};
};

} // namespace VSTGUI
