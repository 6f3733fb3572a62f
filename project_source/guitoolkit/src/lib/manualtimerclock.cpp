/*
 * Implements the offscreen frame's clock: each timer is kept with its period and next due time,
 * and advance fires them in due order up to the target time.
 */
#include "manualtimerclock.h"
#include "vstgui/lib/cvstguitimer.h"
#include <algorithm>

namespace VSTGUI
{

void ManualTimerClock::addTimer(CVSTGUITimer* timer, uint32_t periodMs)
{
    removeTimer(timer);
    // A zero period becomes 1 ms, so advance cannot fire one timer endlessly at the same instant.
    const uint32_t period = std::max<uint32_t>(periodMs, 1);
    timers.push_back({timer, period, now + period});
}

void ManualTimerClock::removeTimer(CVSTGUITimer* timer)
{
    timers.erase(
        std::remove_if(timers.begin(), timers.end(), [&](const Entry& e) { return e.timer == timer; }),
        timers.end());
}

void ManualTimerClock::advance(uint32_t milliseconds)
{
    const uint64_t end = now + milliseconds;
    while (true)
    {
        // The earliest entry is searched again after each fire. Example: periods 10 and 25
        // starting at 0, advance(30) fires at 10, 20, 25 and 30.
        auto next = std::min_element(timers.begin(), timers.end(),
                                     [](const Entry& a, const Entry& b) { return a.due < b.due; });
        if (next == timers.end() || next->due > end)
            break;
        now = next->due;
        next->due += next->period;
        SharedPointer<CVSTGUITimer> keep(next->timer);
        keep->fire();
    }
    // now ends at the target even when the last fire came earlier.
    now = end;
}

} // namespace VSTGUI
