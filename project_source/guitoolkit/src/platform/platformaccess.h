#pragma once
// Internal: the platform objects behind the public CFrame and CBitmap, for the toolkit's own code.
// The public headers only name these types; their interfaces stay inside src/.
#include "iplatformbitmap.h"
#include "iplatformframe.h"
#include "vstgui/lib/cbitmap.h"
#include "vstgui/lib/cframe.h"

namespace VSTGUI
{

class PlatformAccess
{
  public:
    // nullptr while the frame is closed.
    static IPlatformFrame* frame(const CFrame& frame) { return frame.platformFrame.get(); }
    // What fires the frame's timers; nullptr while closed or when the host offers no event loop.
    static ITimerHost* timerHost(const CFrame& frame)
    {
        return frame.platformFrame ? frame.platformFrame->getTimerHost() : nullptr;
    }
    // nullptr for a bitmap that did not load.
    static IPlatformBitmap* bitmap(const CBitmap& bitmap) { return bitmap.platformBitmap; }
};

} // namespace VSTGUI
