#pragma once
// Internal: a frame without a window; it paints into a cairo image on request.
#include "../../lib/manualtimerclock.h"
#include "../iplatformframe.h"
#include "vstgui/lib/ccolor.h"
#include <cairo.h>
#include <memory>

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
    ITimerHost* getTimerHost() override { return clock.get(); }
    // Shared so that a caller advancing it survives a timer callback that closes the frame.
    std::shared_ptr<ManualTimerClock> timerClock() const { return clock; }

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
    std::shared_ptr<ManualTimerClock> clock{std::make_shared<ManualTimerClock>()};
};

} // namespace VSTGUI
