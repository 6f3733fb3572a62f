#pragma once
// Internal: what fires a frame's CVSTGUITimers. Each platform frame brings its own: the host's
// run loop for an embedded window, a clock the program advances for an offscreen frame. Nothing
// here is process-wide, so two frames on two run loops never share timers.
#include "vstgui/lib/vstguibase.h"

namespace VSTGUI
{

class CVSTGUITimer;

class ITimerHost
{
  public:
    virtual ~ITimerHost() = default;
    // (Re)schedules the timer at this period; a timer already scheduled takes the new period.
    virtual void addTimer(CVSTGUITimer* timer, uint32_t periodMs) = 0;
    // Does nothing for a timer that is not scheduled.
    virtual void removeTimer(CVSTGUITimer* timer) = 0;
    // True when timers fire in wall-clock time from an event loop (animations make sense);
    // false for a clock that only moves when the program advances it.
    virtual bool runsInRealTime() const = 0;
};

} // namespace VSTGUI
