// The host's run loop: registration rules, descriptor and timer dispatch, handlers that change
// the registrations from their own callbacks, and the references it holds.
#include "vstgui/lib/platform/x11hostrunloop.h"

#include <functional>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace Steinberg;

namespace
{

// Counts its references like a plug-in's handler; runs a hook from its callbacks.
class Handler : public Linux::IEventHandler, public Linux::ITimerHandler
{
  public:
    // Reads the single byte the pipe holds, so the descriptor is no longer readable afterwards.
    // The later check that the reader was called only once relies on this.
    void PLUGIN_API onFDIsSet(Linux::FileDescriptor fd) override
    {
        ++fdCalls;
        char byte;
        if (read(fd, &byte, 1) != 1)
            ++failedReads;
        if (hook)
            hook();
    }
    void PLUGIN_API onTimer() override
    {
        ++timerCalls;
        if (hook)
            hook();
    }
    tresult PLUGIN_API queryInterface(const TUID, void** obj) override
    {
        *obj = nullptr;
        return kNoInterface;
    }
    // The count starts at 1 for the test's own reference, so anything above 1 is held by the run
    // loop.
    uint32 PLUGIN_API addRef() override { return ++refs; }
    uint32 PLUGIN_API release() override { return --refs; }

    int fdCalls = 0, timerCalls = 0, failedReads = 0;
    uint32 refs = 1;
    std::function<void()> hook;
};

struct Pipe
{
    // pipe fills fds with the read end at index 0 and the write end at index 1.
    Pipe() { EXPECT_EQ(pipe(fds), 0); }
    ~Pipe()
    {
        close(fds[0]);
        close(fds[1]);
    }
    // Writes one byte, which makes the read end readable.
    void signal() { EXPECT_EQ(write(fds[1], "x", 1), 1); }
    int readEnd() const { return fds[0]; }
    int fds[2];
};

} // namespace

TEST(HostRunLoop, RefusesBadOrRepeatedRegistrations)
{
    VSTGUI::X11::HostRunLoop loop;
    Handler h;
    Pipe p;
    // A null handler, a negative descriptor or a repeated registration is refused. Each accepted
    // registration takes one reference, so the count reaches 3 counting the test's own.
    EXPECT_EQ(loop.registerEventHandler(nullptr, p.readEnd()), kInvalidArgument);
    EXPECT_EQ(loop.registerEventHandler(&h, -1), kInvalidArgument);
    EXPECT_EQ(loop.registerEventHandler(&h, p.readEnd()), kResultOk);
    EXPECT_EQ(loop.registerEventHandler(&h, p.readEnd()), kInvalidArgument);
    EXPECT_EQ(loop.registerTimer(nullptr, 10), kInvalidArgument);
    EXPECT_EQ(loop.registerTimer(&h, 10), kResultOk);
    EXPECT_EQ(loop.registerTimer(&h, 10), kInvalidArgument);
    EXPECT_EQ(h.refs, 3u) << "one reference per registration";
    EXPECT_EQ(loop.unregisterEventHandler(&h), kResultOk);
    // Unregistering gives the reference back, and a second unregister of the same handler is
    // refused.
    EXPECT_EQ(loop.unregisterEventHandler(&h), kInvalidArgument);
    EXPECT_EQ(loop.unregisterTimer(&h), kResultOk);
    EXPECT_EQ(loop.unregisterTimer(&h), kInvalidArgument);
    EXPECT_EQ(h.refs, 1u);
    EXPECT_EQ(loop.eventHandlerCount() + loop.timerCount(), 0u);
}

TEST(HostRunLoop, CallsReadableDescriptorsAndDueTimers)
{
    VSTGUI::X11::HostRunLoop loop;
    Handler reader, fast, slow;
    Pipe p;
    ASSERT_EQ(loop.registerEventHandler(&reader, p.readEnd()), kResultOk);
    ASSERT_EQ(loop.registerTimer(&fast, 10), kResultOk);
    ASSERT_EQ(loop.registerTimer(&slow, 45), kResultOk);
    // A pass with zero timeout finds nothing to read, since nothing has been written yet.
    loop.runOnce(0);
    EXPECT_EQ(reader.fdCalls, 0) << "nothing to read yet";
    p.signal();
    // runUntil returns true once the predicate holds within the given limit.
    EXPECT_TRUE(loop.runUntil([&] { return reader.fdCalls == 1; }, 1000));
    EXPECT_EQ(reader.failedReads, 0);
    // Periods, not wall-clock precision: a loaded machine may stall the loop.
    EXPECT_TRUE(loop.runUntil([&] { return slow.timerCalls >= 3; }, 5000));
    // With periods of 10 and 45, the fast timer should have fired many times by the slow timer's
    // third call. Only a margin of 2 is demanded, to allow for stalls.
    EXPECT_GE(fast.timerCalls, slow.timerCalls + 2) << "the shorter period fires more often";
    EXPECT_EQ(reader.fdCalls, 1) << "read once, not called again";
    // timerCallbacks counts every timer call the loop made, matching the handlers' own totals.
    EXPECT_EQ(loop.timerCallbacks(), static_cast<uint64_t>(fast.timerCalls + slow.timerCalls));
    loop.unregisterEventHandler(&reader);
    loop.unregisterTimer(&fast);
    loop.unregisterTimer(&slow);
}

TEST(HostRunLoop, HandlersMayUnregisterFromTheirOwnCallbacks)
{
    VSTGUI::X11::HostRunLoop loop;
    Handler first, second, reader;
    Pipe p;
    ASSERT_EQ(loop.registerTimer(&first, 5), kResultOk);
    ASSERT_EQ(loop.registerTimer(&second, 5), kResultOk);
    ASSERT_EQ(loop.registerEventHandler(&reader, p.readEnd()), kResultOk);
    // Whichever timer fires first takes both off the loop; the other must not be called after.
    auto removeBoth = [&]
    {
        loop.unregisterTimer(&first);
        loop.unregisterTimer(&second);
    };
    // Whichever timer fires first removes both, even if the other was due in the same pass.
    first.hook = removeBoth;
    second.hook = removeBoth;
    // The reader removes itself from inside its own callback.
    reader.hook = [&] { loop.unregisterEventHandler(&reader); };
    p.signal();
    loop.runFor(50);
    EXPECT_EQ(first.timerCalls + second.timerCalls, 1);
    EXPECT_EQ(reader.fdCalls, 1);
    EXPECT_EQ(loop.eventHandlerCount() + loop.timerCount(), 0u);
    EXPECT_EQ(first.refs + second.refs + reader.refs, 3u) << "every reference given back";
}

TEST(HostRunLoop, GivesBackWhatAPlugInLeftRegistered)
{
    Handler h;
    Pipe p;
    {
        // The loop is destroyed with both registrations still in place. Its destructor must
        // release each one, bringing the count back to 1.
        VSTGUI::X11::HostRunLoop loop;
        loop.registerEventHandler(&h, p.readEnd());
        loop.registerTimer(&h, 10);
    }
    EXPECT_EQ(h.refs, 1u);
}
