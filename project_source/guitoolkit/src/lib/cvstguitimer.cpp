/*
 * Implements a periodic timer that is bound to a frame and driven by that frame's timer host.
 * start and stop set the running flag and schedule or unschedule with the host, and setFrame moves
 * the registration from one frame to another. When fired, the timer calls its callback if one was
 * given, and otherwise notifies its target object with kMsgTimer.
 */
#include "vstgui/lib/cvstguitimer.h"
#include "../platform/platformaccess.h"
#include "timerhost.h"
#include "vstgui/lib/cframe.h"

namespace VSTGUI
{

const IdStringPtr CVSTGUITimer::kMsgTimer = "timer fired";

CVSTGUITimer::CVSTGUITimer(CBaseObject* timerObject, uint32_t fireTime, bool doStart)
    : fireTime(fireTime), timerObject(timerObject)
{
    if (doStart)
        start();
}

CVSTGUITimer::CVSTGUITimer(const CallbackFunc& callback, uint32_t fireTime, bool doStart)
    : fireTime(fireTime), callback(callback)
{
    if (doStart)
        start();
}

CVSTGUITimer::~CVSTGUITimer()
{
    stop();
    // Detaching after stop also tells the frame that the timer has left.
    setFrame(nullptr);
}

void CVSTGUITimer::setFrame(CFrame* newFrame)
{
    if (newFrame == frame)
        return;
    // The timer leaves the old frame's host before joining the new frame's host, so it is never
    // scheduled with two hosts.
    unschedule();
    if (frame)
        frame->timerLeft(this);
    frame = newFrame;
    if (frame)
        frame->timerJoined(this);
    schedule();
}

void CVSTGUITimer::schedule()
{
    // Scheduling needs both a running timer and a frame; a timer started before it has a frame is
    // scheduled when setFrame is called.
    if (!running || !frame)
        return;
    if (ITimerHost* host = PlatformAccess::timerHost(*frame))
        host->addTimer(this, fireTime);
}

void CVSTGUITimer::unschedule()
{
    if (!frame)
        return;
    if (ITimerHost* host = PlatformAccess::timerHost(*frame))
        host->removeTimer(this);
}

bool CVSTGUITimer::start()
{
    if (running)
        return false;
    running = true;
    schedule();
    return true;
}

bool CVSTGUITimer::stop()
{
    if (!running)
        return false;
    running = false;
    unschedule();
    return true;
}

bool CVSTGUITimer::setFireTime(uint32_t newFireTime)
{
    if (newFireTime == fireTime)
        return false;
    fireTime = newFireTime;
    // Rescheduling relies on addTimer giving an already scheduled timer the new period; a stopped
    // timer only stores the value.
    schedule();
    return true;
}

void CVSTGUITimer::fire()
{
    if (!running)
        return;
    // keep holds a reference so that a callback which releases the timer does not destroy it
    // during the call.
    SharedPointer<CVSTGUITimer> keep(this);
    if (callback)
        callback(this);
    else if (timerObject)
        timerObject->notify(this, kMsgTimer);
}

} // namespace VSTGUI
