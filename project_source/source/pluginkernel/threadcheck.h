#pragma once
// Entry points tagged for one thread check, in debug builds (or with BRINDLE_THREAD_CHECKS=1), that
// the host calls them there, and stop the program at once with the entry point's name when it does
// not: a host's misuse shows where it happens, not later as a race. Otherwise the checks compile to
// nothing.
//
// The GUI side has a thread of its own: the one that made the object. The audio side has none, since
// hosts move processing between threads; what holds for every host is that audio work happens inside
// a processing call. The binding marks its processing calls with a ProcessingScope, audio entry
// points expect to be inside one and GUI entry points expect not to be.
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <thread>

#if !defined(BRINDLE_THREAD_CHECKS)
#if defined(NDEBUG)
#define BRINDLE_THREAD_CHECKS 0
#else
#define BRINDLE_THREAD_CHECKS 1
#endif
#endif

namespace ThreadCheck
{
inline constexpr bool kChecking = BRINDLE_THREAD_CHECKS != 0;

[[noreturn]] inline void fail(const char* entryPoint, const char* problem) noexcept
{
    std::fprintf(stderr, "thread check: %s %s\n", entryPoint, problem);
    std::abort();
}

#if BRINDLE_THREAD_CHECKS
// Whether the calling thread is inside a processing call of this module.
inline bool& insideProcessing() noexcept
{
    static thread_local bool inside = false;
    return inside;
}
#endif

// [audio side] Stops the program when the caller is not inside a processing call.
inline void expectProcessing([[maybe_unused]] const char* entryPoint) noexcept
{
#if BRINDLE_THREAD_CHECKS
    if (!insideProcessing())
        fail(entryPoint, "called outside processing");
#endif
}

// [GUI side] Stops the program when the caller is inside a processing call.
inline void expectNotProcessing([[maybe_unused]] const char* entryPoint) noexcept
{
#if BRINDLE_THREAD_CHECKS
    if (insideProcessing())
        fail(entryPoint, "called inside processing");
#endif
}
} // namespace ThreadCheck

// One instance's processing calls: a host must not enter one while another is running.
class ProcessingGuard
{
#if BRINDLE_THREAD_CHECKS
    friend class ProcessingScope;
    std::atomic<bool> running{false};
#endif
};

// Marks the calling thread as inside processing for its lifetime. With a guard it also stops the
// program when the instance's processing is entered again before the running call returned.
class ProcessingScope
{
  public:
    // Without a guard: a test or benchmark standing in for the host's audio thread.
    ProcessingScope() noexcept
    {
#if BRINDLE_THREAD_CHECKS
        ThreadCheck::insideProcessing() = true;
#endif
    }

    ProcessingScope([[maybe_unused]] ProcessingGuard& guard, [[maybe_unused]] const char* entryPoint) noexcept
#if BRINDLE_THREAD_CHECKS
        : guarded(&guard)
#endif
    {
#if BRINDLE_THREAD_CHECKS
        if (guard.running.exchange(true, std::memory_order_acquire))
            ThreadCheck::fail(entryPoint, "entered while the instance's processing call is running");
        ThreadCheck::insideProcessing() = true;
#endif
    }

    ~ProcessingScope()
    {
#if BRINDLE_THREAD_CHECKS
        ThreadCheck::insideProcessing() = outer;
        if (guarded)
            guarded->running.store(false, std::memory_order_release);
#endif
    }

    ProcessingScope(const ProcessingScope&) = delete;
    ProcessingScope& operator=(const ProcessingScope&) = delete;

  private:
#if BRINDLE_THREAD_CHECKS
    bool outer = ThreadCheck::insideProcessing();
    ProcessingGuard* guarded = nullptr;
#endif
};

// The thread an object belongs to: the one that made it (for the editor view, the host's GUI thread).
class ThreadOwner
{
  public:
    static constexpr bool kChecking = ThreadCheck::kChecking;

    // [any thread] Stops the program when the caller is not the owning thread, or is inside processing.
    void expectOwner([[maybe_unused]] const char* entryPoint) const noexcept
    {
#if BRINDLE_THREAD_CHECKS
        if (std::this_thread::get_id() != owner)
            ThreadCheck::fail(entryPoint, "called on a thread other than the GUI thread");
        ThreadCheck::expectNotProcessing(entryPoint);
#endif
    }

  private:
#if BRINDLE_THREAD_CHECKS
    std::thread::id owner = std::this_thread::get_id();
#endif
};
