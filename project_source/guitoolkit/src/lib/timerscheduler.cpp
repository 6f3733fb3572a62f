/*
 * Keeps the started timers, each with its period and next due time on a manual millisecond clock,
 * and either hands them to the newest attached host or fires them itself when advance moves that
 * clock. Hosts form a stack: add and remove calls are mirrored to whichever host is current, and
 * attaching or detaching moves every timer between hosts. Only the current host receives addTimer
 * for the listed timers.
 */
#include "timerscheduler.h"
#include "vstgui/lib/cvstguitimer.h"
#include <algorithm>

namespace VSTGUI
{

TimerScheduler& TimerScheduler::instance()
{
    // Function-local static: one scheduler per process, built on first use.
    static TimerScheduler scheduler;
    return scheduler;
}

void TimerScheduler::start(CVSTGUITimer* timer, uint32_t periodMs)
{
    // Stopping first keeps at most one entry per timer, so a restart resets its due time instead
    // of adding a second entry.
    stop(timer);
    // A zero period becomes 1 ms; with due += 0 the loop in advance could never pass its end time.
    const uint32_t period = std::max<uint32_t>(periodMs, 1);
    timers.push_back({timer, period, now + period});
    if (auto* host = currentHost())
        host->addTimer(timer, period);
}

void TimerScheduler::stop(CVSTGUITimer* timer)
{
    auto it = std::find_if(timers.begin(), timers.end(), [&](const Entry& e) { return e.timer == timer; });
    if (it == timers.end())
        return;
    timers.erase(it);
    if (auto* host = currentHost())
        host->removeTimer(timer);
}

bool TimerScheduler::isScheduled(const CVSTGUITimer* timer) const
{
    return std::any_of(timers.begin(), timers.end(), [&](const Entry& e) { return e.timer == timer; });
}

void TimerScheduler::attachHost(ITimerHost* host)
{
    // Null and already-attached hosts are ignored, so re-attaching an older host does not make it
    // current again.
    if (!host || std::find(hosts.begin(), hosts.end(), host) != hosts.end())
        return;
    // The previous host gives up every timer so that only one host fires each.
    if (auto* old = currentHost())
        for (auto& e : timers)
            old->removeTimer(e.timer);
    hosts.push_back(host);
    for (auto& e : timers)
        host->addTimer(e.timer, e.period);
}

void TimerScheduler::detachHost(ITimerHost* host)
{
    auto it = std::find(hosts.begin(), hosts.end(), host);
    if (it == hosts.end())
        return;
    // Only the current host holds the timers; detaching an older one just drops it from the stack.
    const bool wasCurrent = host == currentHost();
    if (wasCurrent)
        for (auto& e : timers)
            host->removeTimer(e.timer);
    hosts.erase(it);
    if (wasCurrent)
        if (auto* next = currentHost())
            for (auto& e : timers)
                next->addTimer(e.timer, e.period);
}

void TimerScheduler::advance(uint32_t milliseconds)
{
    // While a host drives the timers the manual clock stays where it is.
    if (currentHost())
        return;
    const uint64_t end = now + milliseconds;
    // Fire in time order; callbacks may start or stop timers, so re-check after each.
    while (true)
    {
        // The earliest entry is searched again on each pass because a callback may have added,
        // removed or reordered entries.
        auto next = std::min_element(timers.begin(), timers.end(),
                                     [](const Entry& a, const Entry& b) { return a.due < b.due; });
        if (next == timers.end() || next->due > end)
            break;
        // Example: period 10 started at now 0 gives due 10; advance(25) fires at 10 and 20, then
        // due 30 is past 25 and the loop ends.
        now = next->due;
        next->due += next->period;
        // A reference is held across fire so the timer outlives a callback that stops or releases
        // it; next is not used after fire because the vector may have changed.
        SharedPointer<CVSTGUITimer> keep(next->timer);
        keep->fire();
    }
    // The clock reaches the end time even when nothing fired.
    now = end;
}

} // namespace VSTGUI
