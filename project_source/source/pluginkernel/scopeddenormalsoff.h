#pragma once
// Flush-to-zero and denormals-are-zero for the lifetime of one object, then the caller's mode back.
// The floating-point control state belongs to a thread, and the host's audio thread is not the one
// that started the plug-in: every processing entry sets the mode for itself. Without it a feedback
// tail decays into subnormal numbers that cost several times a normal sample and never reach zero.
// x86-64 only (the MXCSR register); elsewhere a no-op.

#if defined(__x86_64__) || defined(_M_X64)
#include <xmmintrin.h>
#endif

class ScopedDenormalsOff
{
  public:
#if defined(__x86_64__) || defined(_M_X64)
    static constexpr unsigned kFlushToZero = 0x8000u;
    static constexpr unsigned kDenormalsAreZero = 0x0040u;

    ScopedDenormalsOff() noexcept : saved(_mm_getcsr())
    {
        _mm_setcsr(saved | kFlushToZero | kDenormalsAreZero);
    }
    ~ScopedDenormalsOff()
    {
        _mm_setcsr(saved);
    }

  private:
    unsigned saved;
#else
    ScopedDenormalsOff() noexcept {}
#endif

  public:
    ScopedDenormalsOff(const ScopedDenormalsOff&) = delete;
    ScopedDenormalsOff& operator=(const ScopedDenormalsOff&) = delete;
};
