#pragma once
// The host's side of X11::RunLoop: an event loop as a Linux plug-in sees it
// (Steinberg::Linux::IRunLoop). The editor registers its X connection's descriptor and its timers
// here, and everything runs on the thread that calls run*(). poll()-based; one loop per window,
// per test or per LV2 UI (whose host drives it by idle calls), never process-wide.
// A library of its own (guitoolkit_hostrunloop), for hosts and plug-in formats that have none:
// the IIDs it answers come from whoever links the VST 3 SDK's interface IIDs.

#include "pluginterfaces/gui/iplugview.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>

namespace VSTGUI::X11
{

class HostRunLoop final : public Steinberg::Linux::IRunLoop
{
  public:
    HostRunLoop() = default;
    // Releases whatever a plug-in left registered.
    ~HostRunLoop();
    HostRunLoop(const HostRunLoop&) = delete;
    HostRunLoop& operator=(const HostRunLoop&) = delete;

    Steinberg::tresult PLUGIN_API registerEventHandler(Steinberg::Linux::IEventHandler* handler,
                                                       Steinberg::Linux::FileDescriptor fd) override;
    Steinberg::tresult PLUGIN_API unregisterEventHandler(Steinberg::Linux::IEventHandler* handler) override;
    Steinberg::tresult PLUGIN_API registerTimer(Steinberg::Linux::ITimerHandler* handler,
                                                Steinberg::Linux::TimerInterval milliseconds) override;
    Steinberg::tresult PLUGIN_API unregisterTimer(Steinberg::Linux::ITimerHandler* handler) override;

    Steinberg::tresult PLUGIN_API queryInterface(const Steinberg::TUID iid, void** obj) override;
    // Owned by the host, which outlives every plug-in view it serves: no counting.
    Steinberg::uint32 PLUGIN_API addRef() override { return 1; }
    Steinberg::uint32 PLUGIN_API release() override { return 1; }

    // One round: waits up to timeoutMs (less if a timer falls due) for a registered descriptor,
    // calls the handlers of the readable ones, then every timer that is due.
    void runOnce(int timeoutMs);
    // Runs until `done` answers true or `maxMs` passed (negative: no limit); the last answer of
    // `done`.
    bool runUntil(const std::function<bool()>& done, int maxMs);
    void runFor(int milliseconds);

    size_t eventHandlerCount() const { return handlers.size(); }
    size_t timerCount() const { return timers.size(); }
    // Callbacks made so far (for tests that check something keeps ticking).
    uint64_t timerCallbacks() const { return timerCalls; }

  private:
    using Clock = std::chrono::steady_clock;
    struct Timer
    {
        std::chrono::milliseconds period;
        Clock::time_point due;
    };
    std::map<Steinberg::Linux::IEventHandler*, Steinberg::Linux::FileDescriptor> handlers;
    std::map<Steinberg::Linux::ITimerHandler*, Timer> timers;
    uint64_t timerCalls = 0;
};

} // namespace VSTGUI::X11
