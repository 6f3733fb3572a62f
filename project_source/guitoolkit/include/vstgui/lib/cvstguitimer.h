#pragma once
#include "vstguibase.h"
#include <functional>

namespace VSTGUI
{

// A periodic callback on the GUI thread. It runs from the platform's event loop: the host's
// run loop on Linux while a frame is open there, otherwise a clock the program advances
// (offscreen use).
class CVSTGUITimer : public CBaseObject
{
  public:
    using CallbackFunc = std::function<void(CVSTGUITimer*)>;
    // Compared by address: use this constant, not a copy of its text.
    static const IdStringPtr kMsgTimer;

    CVSTGUITimer(CBaseObject* timerObject, uint32_t fireTime = 100, bool doStart = false);
    CVSTGUITimer(const CallbackFunc& callback, uint32_t fireTime = 100, bool doStart = true);
    ~CVSTGUITimer() override;

    bool start();
    bool stop();
    bool setFireTime(uint32_t newFireTime);
    uint32_t getFireTime() const { return fireTime; }
    bool isRunning() const { return running; }

    // [main thread] called by the scheduler at each period.
    void fire();

  private:
    uint32_t fireTime;
    CBaseObject* timerObject{nullptr};
    CallbackFunc callback;
    bool running{false};
};

} // namespace VSTGUI
