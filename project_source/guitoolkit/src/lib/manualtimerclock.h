#pragma once
// Internal: the timer host of an offscreen frame: a clock that moves only when the program
// advances it, firing every timer that falls due on the way, in time order.
#include "timerhost.h"
#include <vector>

namespace VSTGUI
{

class ManualTimerClock : public ITimerHost
{
  public:
    void addTimer(CVSTGUITimer* timer, uint32_t periodMs) override;
    void removeTimer(CVSTGUITimer* timer) override;
    bool runsInRealTime() const override { return false; }

    // [main thread] moves the clock forward. Callbacks may start, stop or destroy timers, or
    // close the frame (which clears the clock): the schedule is re-read after each callback.
    // Whoever calls this keeps the clock itself alive for the call.
    void advance(uint32_t milliseconds);
    // Drops every scheduled timer (the frame is closing).
    void clear() { timers.clear(); }
    size_t scheduledCount() const { return timers.size(); }

  private:
    struct Entry
    {
        CVSTGUITimer* timer;
        uint32_t period;
        uint64_t due;
    };
    std::vector<Entry> timers;
    uint64_t now{0};
};

} // namespace VSTGUI
