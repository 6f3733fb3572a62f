#include "vstgui/lib/cvstguitimer.h"
#include "timerscheduler.h"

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
}

bool CVSTGUITimer::start()
{
    if (running)
        return false;
    running = true;
    TimerScheduler::instance().start(this, fireTime);
    return true;
}

bool CVSTGUITimer::stop()
{
    if (!running)
        return false;
    running = false;
    TimerScheduler::instance().stop(this);
    return true;
}

bool CVSTGUITimer::setFireTime(uint32_t newFireTime)
{
    if (newFireTime == fireTime)
        return false;
    fireTime = newFireTime;
    if (running)
        TimerScheduler::instance().start(this, fireTime);
    return true;
}

void CVSTGUITimer::fire()
{
    if (!running)
        return;
    SharedPointer<CVSTGUITimer> keep(this);
    if (callback)
        callback(this);
    else if (timerObject)
        timerObject->notify(this, kMsgTimer);
}

} // namespace VSTGUI
