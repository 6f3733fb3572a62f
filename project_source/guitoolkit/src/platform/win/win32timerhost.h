#pragma once
// Internal: runs the toolkit's timers from a window's WM_TIMER messages, so they fire on the
// GUI thread from the host's own message loop.
#include "../../lib/timerhost.h"
#include <windows.h>

#include <vector>

namespace VSTGUI
{

class Win32TimerHost : public ITimerHost
{
  public:
    explicit Win32TimerHost(HWND window) : window(window) {}
    ~Win32TimerHost() override;

    void addTimer(CVSTGUITimer* timer, uint32_t periodMs) override;
    void removeTimer(CVSTGUITimer* timer) override;
    bool runsInRealTime() const override { return true; }
    // From the window procedure; false when the id is not one of ours.
    bool onTimerMessage(UINT_PTR id);

  private:
    HWND window;
    std::vector<std::pair<UINT_PTR, CVSTGUITimer*>> timers;
    UINT_PTR nextId{1};
};

} // namespace VSTGUI
