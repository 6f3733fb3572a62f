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
// [main thread] reads one pixel of the frame's image (window pixels, after the zoom).
bool getPixel(CFrame* frame, int32_t x, int32_t y, CColor& color);
// [main thread] writes the frame's image as PNG.
bool writePNG(CFrame* frame, UTF8StringPtr path);
// [main thread] advances the offscreen clock: fires every due timer (only when no host run
// loop drives the timers).
void advanceTime(uint32_t milliseconds);

} // namespace Offscreen
} // namespace VSTGUI
