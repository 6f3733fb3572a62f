#pragma once
// Internal: the host's Steinberg::Linux::IRunLoop seen from the toolkit: one event handler for
// the X connection's file descriptor and one host timer per running CVSTGUITimer.
#include "../../lib/timerhost.h"
#include "vstgui/lib/platformtype.h"
#include <functional>
#include <map>
#include <pluginterfaces/gui/iplugview.h>

namespace VSTGUI::X11
{

class RunLoop : public ITimerHost
{
  public:
    explicit RunLoop(Steinberg::Linux::IRunLoop* hostRunLoop);
    // Unregisters everything that is still registered.
    ~RunLoop() override;
    RunLoop(const RunLoop&) = delete;
    RunLoop& operator=(const RunLoop&) = delete;

    // [main thread] calls `callback` whenever the host sees `fd` readable.
    bool watchFileDescriptor(int fd, std::function<void()> callback);
    void unwatchFileDescriptor();

    void addTimer(CVSTGUITimer* timer, uint32_t periodMs) override;
    void removeTimer(CVSTGUITimer* timer) override;
    bool runsInRealTime() const override { return true; }

    size_t registeredTimerCount() const { return timers.size(); }

  private:
    class EventHandler;
    class TimerHandler;

    Steinberg::Linux::IRunLoop* host;
    EventHandler* eventHandler{nullptr};
    std::map<CVSTGUITimer*, TimerHandler*> timers;
};

// The run loop of the config (X11::FrameConfig): its `runLoop`, else its `plugFrame` queried
// for IRunLoop; nullptr when neither offers one.
Steinberg::Linux::IRunLoop* findRunLoop(IPlatformFrameConfig* config);

} // namespace VSTGUI::X11
