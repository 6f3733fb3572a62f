#pragma once
#include "../ccolor.h"
#include "../crect.h"

namespace VSTGUI
{

class CFrame;

// Helpers for frames opened with PlatformType::kOffscreen.
namespace Offscreen
{

// [main thread] paints every invalid part of the frame into its image now.
bool redraw(CFrame* frame);
// [main thread] the part of the frame's image that waits for a repaint (window pixels; empty when
// nothing was invalidated since the last redraw). False for a frame that is not an offscreen one.
bool pendingRepaint(CFrame* frame, CRect& rect);
// [main thread] reads one pixel of the frame's image (window pixels, after the zoom).
bool getPixel(CFrame* frame, int32_t x, int32_t y, CColor& color);
// [main thread] writes the frame's image as PNG.
bool writePNG(CFrame* frame, UTF8StringPtr path);
// [main thread] advances this offscreen frame's clock: fires every timer of the frame
// (CVSTGUITimer::setFrame) that falls due. False for a frame that is not an open offscreen one.
bool advanceTime(CFrame* frame, uint32_t milliseconds);
// [main thread] the same for every open offscreen frame, one after the other. Frames embedded
// in a host window are never touched: their host's run loop fires their timers.
void advanceTime(uint32_t milliseconds);

} // namespace Offscreen
} // namespace VSTGUI
