/*
 * Bridges the toolkit's timers and the X connection's descriptor onto the host's IRunLoop. RunLoop
 * holds a reference to the host loop for its whole life and registers small reference-counted
 * handler objects with it: one EventHandler for the watched descriptor, and one TimerHandler per
 * CVSTGUITimer kept in a map keyed by the timer. Unregistering detaches a handler first, so a call
 * the host still delivers afterwards does nothing, and then drops RunLoop's own reference.
 * findRunLoop locates the host loop from a frame config before a RunLoop is built around it.
 */
#include "x11runloop.h"
#include "vstgui/lib/cvstguitimer.h"
#include "vstgui/lib/platform/x11frameconfig.h"
#include <atomic>
#include <cstring>

namespace VSTGUI::X11
{
namespace
{

// Compares the whole TUID array byte by byte.
bool sameIID(const Steinberg::TUID a, const Steinberg::TUID b)
{
    return std::memcmp(a, b, sizeof(Steinberg::TUID)) == 0;
}

// Reference counting shared by the two handler kinds: the host may hold references too.
template <class Interface> class HandlerBase : public Interface
{
  public:
    // Answers only FUnknown and the handler's own interface; a successful query hands out a new
    // reference that the caller must release.
    Steinberg::tresult PLUGIN_API queryInterface(const Steinberg::TUID iid, void** obj) override
    {
        if (sameIID(iid, Steinberg::FUnknown_iid) || sameIID(iid, interfaceIID()))
        {
            addRef();
            *obj = static_cast<Interface*>(this);
            return Steinberg::kResultOk;
        }
        *obj = nullptr;
        return Steinberg::kNoInterface;
    }
    Steinberg::uint32 PLUGIN_API addRef() override { return ++refCount; }
    // Deleting here is the only way a handler dies, since the destructor is protected. The count
    // starts at 1, the creator's reference, so the object lives until RunLoop and every host
    // reference have released it.
    Steinberg::uint32 PLUGIN_API release() override
    {
        const auto n = --refCount;
        if (n == 0)
            delete this;
        return n;
    }

  protected:
    virtual ~HandlerBase() = default;
    virtual const Steinberg::TUID& interfaceIID() const = 0;

  private:
    std::atomic<Steinberg::uint32> refCount{1};
};

} // namespace

class RunLoop::EventHandler : public HandlerBase<Steinberg::Linux::IEventHandler>
{
  public:
    explicit EventHandler(std::function<void()> cb) : callback(std::move(cb)) {}
    // [main thread] the host saw the descriptor readable.
    void PLUGIN_API onFDIsSet(Steinberg::Linux::FileDescriptor) override
    {
        // A copy, and a reference: the callback may unwatch the descriptor (detach and release
        // this handler) while it runs.
        addRef();
        if (auto cb = callback)
            cb();
        release();
    }
    // After detach, a late onFDIsSet from the host calls nothing.
    void detach() { callback = nullptr; }

  protected:
    const Steinberg::TUID& interfaceIID() const override { return Steinberg::Linux::IEventHandler_iid; }

  private:
    std::function<void()> callback;
};

class RunLoop::TimerHandler : public HandlerBase<Steinberg::Linux::ITimerHandler>
{
  public:
    explicit TimerHandler(CVSTGUITimer* timer) : timer(timer) {}
    // [main thread] the host's timer for one CVSTGUITimer.
    void PLUGIN_API onTimer() override
    {
        if (timer)
            timer->fire();
    }
    void detach() { timer = nullptr; }

  protected:
    const Steinberg::TUID& interfaceIID() const override { return Steinberg::Linux::ITimerHandler_iid; }

  private:
    CVSTGUITimer* timer;
};

RunLoop::RunLoop(Steinberg::Linux::IRunLoop* hostRunLoop) : host(hostRunLoop)
{
    // Balanced by the release at the end of the destructor; the host loop must stay alive for
    // every unregister call.
    host->addRef();
}

RunLoop::~RunLoop()
{
    // Unregistration goes through `host`, so it happens before the host reference is dropped.
    // removeTimer erases the entry, so taking begin() each time empties the map.
    unwatchFileDescriptor();
    while (!timers.empty())
        removeTimer(timers.begin()->first);
    host->release();
}

bool RunLoop::watchFileDescriptor(int fd, std::function<void()> callback)
{
    // Only one descriptor is watched at a time: a new call replaces the previous handler.
    unwatchFileDescriptor();
    eventHandler = new EventHandler(std::move(callback));
    if (host->registerEventHandler(eventHandler, fd) != Steinberg::kResultOk)
    {
        // Drops the creator's reference; the handler is deleted unless the host took one of its
        // own.
        eventHandler->release();
        eventHandler = nullptr;
        return false;
    }
    return true;
}

void RunLoop::unwatchFileDescriptor()
{
    if (!eventHandler)
        return;
    eventHandler->detach();
    host->unregisterEventHandler(eventHandler);
    eventHandler->release();
    eventHandler = nullptr;
}

void RunLoop::addTimer(CVSTGUITimer* timer, uint32_t periodMs)
{
    // Adding a timer that is already registered replaces its host timer, for example to change the
    // period.
    removeTimer(timer);
    auto* handler = new TimerHandler(timer);
    if (host->registerTimer(handler, periodMs) != Steinberg::kResultOk)
    {
        handler->release();
        // On failure the timer is not recorded, so a later removeTimer for it does nothing.
        return;
    }
    timers[timer] = handler;
}

void RunLoop::removeTimer(CVSTGUITimer* timer)
{
    auto it = timers.find(timer);
    if (it == timers.end())
        return;
    TimerHandler* handler = it->second;
    timers.erase(it);
    // Detaching before unregistering stops a host call that still arrives from firing a timer that
    // may already be gone.
    handler->detach();
    host->unregisterTimer(handler);
    handler->release();
}

Steinberg::Linux::IRunLoop* findRunLoop(IPlatformFrameConfig* config)
{
    auto* c = dynamic_cast<FrameConfig*>(config);
    if (!c)
        return nullptr;
    // An explicit run loop in the config wins over asking the plug frame.
    if (c->runLoop)
        return c->runLoop;
    if (!c->plugFrame)
        return nullptr;
    void* obj = nullptr;
    // A successful queryInterface hands back an added reference.
    if (c->plugFrame->queryInterface(Steinberg::Linux::IRunLoop_iid, &obj) != Steinberg::kResultOk || !obj)
        return nullptr;
    auto* runLoop = static_cast<Steinberg::Linux::IRunLoop*>(obj);
    // The host keeps it alive as long as its frame; our own reference is taken by RunLoop.
    runLoop->release();
    return runLoop;
}

} // namespace VSTGUI::X11
