#pragma once
// Entry points tagged for one thread check, in debug builds (or with BRINDLE_THREAD_CHECKS=1), that
// the host calls them there, and stop the program at once with the entry point's name when it does
// not: a host's misuse shows where it happens, not later as a race. Otherwise the checks compile to
// nothing.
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

// The thread an object belongs to: the one that made it (for the editor view, the host's GUI thread).
class ThreadOwner
{
  public:
    static constexpr bool kChecking = BRINDLE_THREAD_CHECKS != 0;

    // [any thread] Stops the program when the caller is not the owning thread.
    void expectOwner([[maybe_unused]] const char* entryPoint) const noexcept
    {
#if BRINDLE_THREAD_CHECKS
        if (std::this_thread::get_id() == owner)
            return;
        std::fprintf(stderr, "thread check: %s called on a thread other than the GUI thread\n", entryPoint);
        std::abort();
#endif
    }

  private:
#if BRINDLE_THREAD_CHECKS
    std::thread::id owner = std::this_thread::get_id();
#endif
};
