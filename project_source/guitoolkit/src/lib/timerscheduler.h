#pragma once
// Internal: runs the started CVSTGUITimers, either from a platform event loop (a timer host)
// or from a clock the program advances.
#include "vstgui/lib/vstguibase.h"
#include <vector>

namespace VSTGUI
{

class CVSTGUITimer;

class ITimerHost
{
  public:
    virtual ~ITimerHost() = default;
    virtual void addTimer(CVSTGUITimer* timer, uint32_t periodMs) = 0;
    virtual void removeTimer(CVSTGUITimer* timer) = 0;
};

class TimerScheduler
{
  public:
    static TimerScheduler& instance();

    void start(CVSTGUITimer* timer, uint32_t periodMs);
    void stop(CVSTGUITimer* timer);
    bool isScheduled(const CVSTGUITimer* timer) const;

    // The newest attached host drives every timer; detaching moves them to the next one (or
    // back to the manual clock). A host sees removeTimer for each timer before it is detached.
    void attachHost(ITimerHost* host);
    void detachHost(ITimerHost* host);
    ITimerHost* currentHost() const { return hosts.empty() ? nullptr : hosts.back(); }

    // Manual clock: fires every due timer (only while no host is attached).
    void advance(uint32_t milliseconds);

  private:
    struct Entry
    {
        CVSTGUITimer* timer;
        uint32_t period;
        uint64_t due;
    };
    std::vector<Entry> timers;
    std::vector<ITimerHost*> hosts;
    uint64_t now{0};
};

} // namespace VSTGUI
