#pragma once
// Internal: the host's Steinberg::Linux::IRunLoop seen from the toolkit: one event handler for
// the X connection's file descriptor and one host timer per running CVSTGUITimer.
#include "../../lib/timerscheduler.h"
#include "vstgui/lib/platformtype.h"
#include <functional>
#include <map>
#include <pluginterfaces/gui/iplugview.h>

namespace VSTGUI
{
namespace X11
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

    size_t registeredTimerCount() const { return timers.size(); }

  private:
    class EventHandler;
    class TimerHandler;

    Steinberg::Linux::IRunLoop* host;
    EventHandler* eventHandler{nullptr};
    std::map<CVSTGUITimer*, TimerHandler*> timers;
};

// nullptr when neither the config nor the host's plug-in frame offers a run loop.
Steinberg::Linux::IRunLoop* findRunLoop(IPlatformFrameConfig* config);

} // namespace X11
} // namespace VSTGUI
