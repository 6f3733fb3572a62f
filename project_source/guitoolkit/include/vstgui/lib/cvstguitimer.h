#pragma once
#include "vstguibase.h"
#include <functional>

namespace VSTGUI
{

class CFrame;

// A periodic callback on the GUI thread. A timer fires on the event loop of the frame it is
// given with setFrame: the host's run loop for a frame embedded in a host window, the frame's
// own clock (Offscreen::advanceTime) for an offscreen frame. A timer without a frame, or whose
// frame has no event loop (closed, or a host without a run loop), never fires; it stays
// "running" and fires as soon as its frame gets one.
class CVSTGUITimer : public CBaseObject
{
  public:
    using CallbackFunc = std::function<void(CVSTGUITimer*)>;
    // Compared by address: use this constant, not a copy of its text.
    static const IdStringPtr kMsgTimer;

    CVSTGUITimer(CBaseObject* timerObject, uint32_t fireTime = 100, bool doStart = false);
    CVSTGUITimer(const CallbackFunc& callback, uint32_t fireTime = 100, bool doStart = true);
    ~CVSTGUITimer() override;

    // [main thread] the frame whose event loop fires this timer (nullptr: none). The frame is
    // not owned; when it is destroyed the timer is left without one.
    void setFrame(CFrame* frame);
    CFrame* getFrame() const { return frame; }

    bool start();
    bool stop();
    bool setFireTime(uint32_t newFireTime);
    uint32_t getFireTime() const { return fireTime; }
    bool isRunning() const { return running; }

    // [main thread] called by the frame's event loop at each period.
    void fire();

  private:
    friend class CFrame;
    // The frame's event loop appeared (open) or went away (close, destruction).
    void schedule();
    void unschedule();
    void frameDestroyed() { frame = nullptr; }

    uint32_t fireTime;
    CBaseObject* timerObject{nullptr};
    CallbackFunc callback;
    CFrame* frame{nullptr};
    bool running{false};
};

} // namespace VSTGUI
