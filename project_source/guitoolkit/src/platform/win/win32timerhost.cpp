/*
 * Keeps a list of window timer ids, one per registered timer: addTimer starts a WM_TIMER on the
 * window, the window procedure hands each id to onTimerMessage to fire its timer, and the
 * destructor kills every timer still listed.
 */
#include "win32timerhost.h"
#include "vstgui/lib/cvstguitimer.h"
#include <algorithm>

namespace VSTGUI
{

Win32TimerHost::~Win32TimerHost()
{
    for (const auto& entry : timers)
        KillTimer(window, entry.first);
}

void Win32TimerHost::addTimer(CVSTGUITimer* timer, uint32_t periodMs)
{
    // Adding a timer again restarts it with the new period instead of giving it a second id.
    removeTimer(timer);
    const UINT_PTR id = nextId++;
    if (SetTimer(window, id, std::max<UINT>(periodMs, USER_TIMER_MINIMUM), nullptr))
        timers.emplace_back(id, timer);
}

void Win32TimerHost::removeTimer(CVSTGUITimer* timer)
{
    auto it =
        std::find_if(timers.begin(), timers.end(), [timer](const auto& e) { return e.second == timer; });
    if (it == timers.end())
        return;
    KillTimer(window, it->first);
    timers.erase(it);
}

bool Win32TimerHost::onTimerMessage(UINT_PTR id)
{
    auto it = std::find_if(timers.begin(), timers.end(), [id](const auto& e) { return e.first == id; });
    if (it == timers.end())
        return false;
    // Holds a reference so the timer stays alive for the whole of fire.
    SharedPointer<CVSTGUITimer> keep(it->second);
    keep->fire();
    return true;
}

} // namespace VSTGUI
