/*
 * Serves as a Steinberg::Linux::IRunLoop driven by poll. Registered descriptor handlers and timers
 * live in two maps keyed by handler, and each map entry holds one reference from registration
 * until unregistration or destruction. runOnce waits no longer than the nearest timer, calls the
 * handlers whose descriptor is ready, then fires the timers that are due. runUntil and runFor
 * repeat runOnce in short rounds until a predicate holds or time runs out.
 */
#include "vstgui/lib/platform/x11hostrunloop.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <poll.h>
#include <vector>

namespace VSTGUI::X11
{

using namespace Steinberg;

// Drops the reference taken at registration for every handler still registered.
HostRunLoop::~HostRunLoop()
{
    for (auto& h : handlers)
        h.first->release();
    for (auto& t : timers)
        t.first->release();
}

tresult PLUGIN_API HostRunLoop::registerEventHandler(Linux::IEventHandler* handler, Linux::FileDescriptor fd)
{
    // A handler is registered only once. A second registration, a null handler or a negative
    // descriptor gets kInvalidArgument and leaves any earlier entry unchanged.
    if (!handler || fd < 0 || handlers.count(handler))
        return kInvalidArgument;
    handler->addRef();
    handlers[handler] = fd;
    return kResultOk;
}

tresult PLUGIN_API HostRunLoop::unregisterEventHandler(Linux::IEventHandler* handler)
{
    auto it = handlers.find(handler);
    if (it == handlers.end())
        return kInvalidArgument;
    handlers.erase(it);
    handler->release();
    return kResultOk;
}

tresult PLUGIN_API HostRunLoop::registerTimer(Linux::ITimerHandler* handler,
                                              Linux::TimerInterval milliseconds)
{
    if (!handler || timers.count(handler))
        return kInvalidArgument;
    handler->addRef();
    // Intervals below 1 ms become 1 ms, so a zero interval cannot fire on every round. The first
    // call is due one period from now.
    const std::chrono::milliseconds period(std::max<Linux::TimerInterval>(milliseconds, 1));
    timers[handler] = {period, Clock::now() + period};
    return kResultOk;
}

tresult PLUGIN_API HostRunLoop::unregisterTimer(Linux::ITimerHandler* handler)
{
    auto it = timers.find(handler);
    if (it == timers.end())
        return kInvalidArgument;
    timers.erase(it);
    handler->release();
    return kResultOk;
}

tresult PLUGIN_API HostRunLoop::queryInterface(const TUID iid, void** obj)
{
    if (!obj)
        return kInvalidArgument;
    if (std::memcmp(iid, Linux::IRunLoop_iid, sizeof(TUID)) == 0 ||
        std::memcmp(iid, FUnknown_iid, sizeof(TUID)) == 0)
    {
        *obj = static_cast<Linux::IRunLoop*>(this);
        return kResultOk;
    }
    *obj = nullptr;
    return kNoInterface;
}

void HostRunLoop::runOnce(int timeoutMs)
{
    const auto now = Clock::now();
    // The wait is the smaller of the timeout and the time to the earliest timer, clamped at zero.
    // For example, a 20 ms timeout with a timer due in 7 ms polls for 7 ms, and an overdue timer
    // polls for 0.
    int waitMs = std::max(timeoutMs, 0);
    for (auto& t : timers)
    {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(t.second.due - now).count();
        waitMs = std::min<int>(waitMs, static_cast<int>(std::max<long long>(left, 0)));
    }

    // fds and owners are filled in the same order, so index i in one matches index i in the other
    // after poll.
    std::vector<pollfd> fds;
    std::vector<Linux::IEventHandler*> owners;
    for (auto& h : handlers)
    {
        fds.push_back({h.second, POLLIN, 0});
        owners.push_back(h.first);
    }
    int ready = poll(fds.data(), fds.size(), waitMs);
    // Any poll error, including EINTR, leaves ready at zero or below. No handler runs this round,
    // but due timers still fire.
    if (ready < 0 && errno != EINTR)
        ready = 0;
    for (size_t i = 0; ready > 0 && i < fds.size(); ++i)
    {
        // A handler may unregister another (or itself) from its callback: ask the map again.
        if (!(fds[i].revents & (POLLIN | POLLHUP | POLLERR)) || !handlers.count(owners[i]))
            continue;
        Linux::IEventHandler* handler = owners[i];
        // The extra reference keeps the handler alive through its own callback, even if it
        // unregisters itself.
        handler->addRef();
        handler->onFDIsSet(fds[i].fd);
        handler->release();
    }

    // Due timers are collected first because a callback may add or remove timers while the map is
    // in use. Each one is therefore looked up again before it fires.
    std::vector<Linux::ITimerHandler*> due;
    const auto afterEvents = Clock::now();
    for (auto& t : timers)
        if (t.second.due <= afterEvents)
            due.push_back(t.first);
    for (Linux::ITimerHandler* handler : due)
    {
        auto it = timers.find(handler);
        if (it == timers.end())
            continue;
        // The next period counts from now: a late loop does not fire a burst to catch up.
        it->second.due = Clock::now() + it->second.period;
        // Counts every timer call made.
        ++timerCalls;
        handler->addRef();
        handler->onTimer();
        handler->release();
    }
}

bool HostRunLoop::runUntil(const std::function<bool()>& done, int maxMs)
{
    // A negative maxMs means no limit. In that case end is never consulted.
    const auto end = Clock::now() + std::chrono::milliseconds(std::max(maxMs, 0));
    while (!done())
    {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
        // When time runs out, done is asked one last time and its answer is returned.
        if (maxMs >= 0 && left <= 0)
            return done();
        // Short rounds, so that `done` is asked often even when nothing is registered.
        runOnce(maxMs < 0 ? 20 : static_cast<int>(std::min<long long>(left, 20)));
    }
    return true;
}

void HostRunLoop::runFor(int milliseconds)
{
    // The predicate is never true, so this runs for the given time. A negative value loops
    // forever.
    runUntil([] { return false; }, milliseconds);
}

} // namespace VSTGUI::X11
