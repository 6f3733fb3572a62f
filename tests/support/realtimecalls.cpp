// The C++ allocator always; the C allocator and the pthread locking and waiting calls only without a
// sanitizer, whose runtime replaces the C allocator itself. Each call is counted, then passed on to
// the C library (or the sanitizer's allocator).
#include "realtimecalls.h"

#include <cstdlib>
#include <dlfcn.h>
#include <new>
#include <pthread.h>
#include <semaphore.h>
#include <time.h>

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
// A sanitizer runtime supplies its own malloc and free, so in these builds only the C++ allocator
// is replaced and the C allocator and pthread calls are left alone.
#define REALTIMECALLS_C_LIBRARY 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer)
#define REALTIMECALLS_C_LIBRARY 0
#endif
#endif
#ifndef REALTIMECALLS_C_LIBRARY
// No sanitizer was detected by either GCC's macros or Clang's __has_feature, so the C library
// calls are interposed as well.
#define REALTIMECALLS_C_LIBRARY 1
#endif

namespace RealtimeCalls
{
// Thread-local, so a thread that has not set it is never counted, even while another thread is
// being watched.
thread_local bool watching = false;
std::atomic<long> allocatorCalls{0};
std::atomic<long> lockCalls{0};
} // namespace RealtimeCalls

namespace
{
// A plain global flag rather than a thread-local one, so operator new on any thread counts between
// start and stop.
std::atomic<bool> countingNew{false};
std::atomic<long> newCalls{0};

void countNewCall()
{
    if (countingNew.load(std::memory_order_relaxed))
        newCalls.fetch_add(1, std::memory_order_relaxed);
}
} // namespace

namespace AllocationCounter
{
void start()
{
    // The counter is reset before counting is switched on, so the result never includes calls made
    // before start.
    newCalls = 0;
    countingNew = true;
}

long stop()
{
    // Counting is switched off first, so new calls are no longer added once stop has begun.
    countingNew = false;
    return newCalls.load();
}
} // namespace AllocationCounter

#if REALTIMECALLS_C_LIBRARY
namespace
{
using RealtimeCalls::allocatorCalls;
using RealtimeCalls::lockCalls;
using RealtimeCalls::watching;

// Only the thread that set watching adds to the shared counter; allocations on every other thread
// pass through uncounted.
void countAllocatorCall()
{
    if (watching)
        allocatorCalls.fetch_add(1, std::memory_order_relaxed);
}
void countLockCall()
{
    if (watching)
        lockCalls.fetch_add(1, std::memory_order_relaxed);
}

// The next definition of a symbol after this binary's own (the C library's).
template <typename Function> Function next(const char* name)
{
    // RTLD_NEXT skips this binary's own wrapper and returns the next definition in lookup order,
    // which is the C library's.
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}
} // namespace

extern "C"
{
    // glibc's internal allocator entry points are called directly, so the wrappers reach the real
    // allocator without a symbol lookup.
    void* __libc_malloc(size_t size);
    void* __libc_calloc(size_t count, size_t size);
    void* __libc_realloc(void* pointer, size_t size);
    void* __libc_memalign(size_t alignment, size_t size);
    void __libc_free(void* pointer);

    void* malloc(size_t size)
    {
        countAllocatorCall();
        return __libc_malloc(size);
    }
    void* calloc(size_t count, size_t size)
    {
        countAllocatorCall();
        return __libc_calloc(count, size);
    }
    void* realloc(void* pointer, size_t size)
    {
        countAllocatorCall();
        return __libc_realloc(pointer, size);
    }
    void* memalign(size_t alignment, size_t size)
    {
        countAllocatorCall();
        return __libc_memalign(alignment, size);
    }
    void* aligned_alloc(size_t alignment, size_t size)
    {
        countAllocatorCall();
        // aligned_alloc is served by the same memalign entry point.
        return __libc_memalign(alignment, size);
    }
    int posix_memalign(void** result, size_t alignment, size_t size)
    {
        countAllocatorCall();
        *result = __libc_memalign(alignment, size);
        // Parsed as (*result || size == 0) ? 0 : 12. A null block for a nonzero size reports
        // ENOMEM, while a zero size reports success whatever pointer comes back.
        return *result || size == 0 ? 0 : 12; // ENOMEM
    }
    void free(void* pointer)
    {
        // free(nullptr) does nothing, so it is not counted.
        if (pointer)
            countAllocatorCall();
        __libc_free(pointer);
    }

    int pthread_mutex_lock(pthread_mutex_t* mutex)
    {
        countLockCall();
        // The call is counted before the lookup. The function-local static resolves the real
        // function only on the first call, and later calls reuse it.
        static auto real = next<int (*)(pthread_mutex_t*)>("pthread_mutex_lock");
        return real(mutex);
    }
    int pthread_mutex_trylock(pthread_mutex_t* mutex)
    {
        countLockCall();
        static auto real = next<int (*)(pthread_mutex_t*)>("pthread_mutex_trylock");
        return real(mutex);
    }
    int pthread_rwlock_rdlock(pthread_rwlock_t* lock)
    {
        countLockCall();
        static auto real = next<int (*)(pthread_rwlock_t*)>("pthread_rwlock_rdlock");
        return real(lock);
    }
    int pthread_rwlock_wrlock(pthread_rwlock_t* lock)
    {
        countLockCall();
        static auto real = next<int (*)(pthread_rwlock_t*)>("pthread_rwlock_wrlock");
        return real(lock);
    }
    int pthread_cond_wait(pthread_cond_t* condition, pthread_mutex_t* mutex)
    {
        countLockCall();
        static auto real = next<int (*)(pthread_cond_t*, pthread_mutex_t*)>("pthread_cond_wait");
        return real(condition, mutex);
    }
    int pthread_cond_timedwait(pthread_cond_t* condition, pthread_mutex_t* mutex,
                               const struct timespec* until)
    {
        countLockCall();
        static auto real = next<int (*)(pthread_cond_t*, pthread_mutex_t*, const struct timespec*)>(
            "pthread_cond_timedwait");
        return real(condition, mutex, until);
    }
    int sem_wait(sem_t* semaphore)
    {
        countLockCall();
        static auto real = next<int (*)(sem_t*)>("sem_wait");
        return real(semaphore);
    }
    int nanosleep(const struct timespec* duration, struct timespec* remaining)
    {
        countLockCall();
        static auto real = next<int (*)(const struct timespec*, struct timespec*)>("nanosleep");
        return real(duration, remaining);
    }
} // extern "C"
#endif

// The C++ allocator on top of malloc and free (the counted ones above, or the sanitizer's). Every
// form a sanitizer runtime would otherwise supply is here, the non-throwing and array ones too:
// blocks of its own allocator must never come back through the free below.
void* operator new(std::size_t size)
{
    countNewCall();
    // A zero-byte request is raised to 1 so that malloc returns a real block, which operator new
    // must give even for size 0.
    if (void* pointer = std::malloc(size ? size : 1))
        return pointer;
    throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    countNewCall();
    return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size)
{
    // The array forms forward to the scalar ones, so each allocation is counted exactly once.
    return operator new(size);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept
{
    return operator new(size, tag);
}
void operator delete(void* pointer) noexcept
{
    // Every delete form ends in std::free, which is the wrapper above when it is built, so each
    // block goes back to the allocator it came from.
    std::free(pointer);
}
void operator delete(void* pointer, std::size_t) noexcept
{
    std::free(pointer);
}
void operator delete(void* pointer, const std::nothrow_t&) noexcept
{
    std::free(pointer);
}
void operator delete[](void* pointer) noexcept
{
    std::free(pointer);
}
void operator delete[](void* pointer, std::size_t) noexcept
{
    std::free(pointer);
}
void operator delete[](void* pointer, const std::nothrow_t&) noexcept
{
    std::free(pointer);
}
