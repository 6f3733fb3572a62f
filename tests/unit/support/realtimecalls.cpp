// The C allocator, the C++ allocator and the pthread locking and waiting calls, interposed for the
// whole test program: each call made by a thread while it is being watched is counted, then passed on
// to the C library.
#include "realtimecalls.h"

#include <cstdlib>
#include <dlfcn.h>
#include <new>
#include <pthread.h>
#include <semaphore.h>
#include <time.h>

namespace RealtimeCalls
{
// Thread-local, so only a thread that has set its own flag adds to the shared counters.
thread_local bool watching = false;
// Atomic because any thread may be watched. The relaxed adds only count and order nothing else.
std::atomic<long> allocatorCalls{0};
std::atomic<long> lockCalls{0};
} // namespace RealtimeCalls

namespace
{
using RealtimeCalls::allocatorCalls;
using RealtimeCalls::lockCalls;
using RealtimeCalls::watching;

// Reads just the thread-local flag and does one atomic add, so counting never allocates and never
// re-enters the replaced functions.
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
    // RTLD_NEXT searches the objects loaded after this one, which skips these replacements and
    // finds the library's own definitions.
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}
} // namespace

extern "C"
{
    // The allocator's internal entry points are called directly, so the replacements never have to
    // look up the real malloc through dlsym, which may itself allocate.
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
    // Goes to the same aligned entry point as memalign.
    void* aligned_alloc(size_t alignment, size_t size)
    {
        countAllocatorCall();
        return __libc_memalign(alignment, size);
    }
    // The result is written whatever happens; it returns 0 when memory came back or when zero
    // bytes were asked for, otherwise the code noted below.
    int posix_memalign(void** result, size_t alignment, size_t size)
    {
        countAllocatorCall();
        *result = __libc_memalign(alignment, size);
        return *result || size == 0 ? 0 : 12; // ENOMEM
    }
    // free(nullptr) is passed on but not counted, so only the release of a real block counts.
    void free(void* pointer)
    {
        if (pointer)
            countAllocatorCall();
        __libc_free(pointer);
    }

    // Each wrapper counts first and then calls the real function. The real function is looked up
    // once, on its first use, through a function-local static that C++ initialises only once even
    // when threads race.
    int pthread_mutex_lock(pthread_mutex_t* mutex)
    {
        countLockCall();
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
    // Sleeping is counted with the lock calls, since it blocks the thread too.
    int nanosleep(const struct timespec* duration, struct timespec* remaining)
    {
        countLockCall();
        static auto real = next<int (*)(const struct timespec*, struct timespec*)>("nanosleep");
        return real(duration, remaining);
    }
} // extern "C"

// Sized and aligned forms of the C++ allocator go through the counted C functions as well.
void* operator new(size_t size)
{
    // A zero-byte request becomes one byte so each new still gets a distinct non-null pointer;
    // going through the counted malloc means one new counts as one allocator call, and failure
    // throws as the language requires.
    void* pointer = malloc(size == 0 ? 1 : size);
    if (!pointer)
        throw std::bad_alloc();
    return pointer;
}
void* operator new[](size_t size)
{
    return operator new(size);
}
void operator delete(void* pointer) noexcept
{
    free(pointer);
}
void operator delete[](void* pointer) noexcept
{
    free(pointer);
}
// The size is not used; the block goes back through the counted free like any other.
void operator delete(void* pointer, size_t) noexcept
{
    free(pointer);
}
void operator delete[](void* pointer, size_t) noexcept
{
    free(pointer);
}
