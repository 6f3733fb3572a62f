// run never allocates, frees, locks or waits: this binary interposes the C allocator and the pthread
// locking calls and counts every one made inside run, across port changes in every block, the effect
// switched on and off, bypass toggles and every channel layout.
#include "lv2fixture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <dlfcn.h>
#include <pthread.h>

namespace
{
thread_local bool insideRun = false;
std::atomic<long> forbiddenCalls{0};

void count()
{
    if (insideRun)
        forbiddenCalls.fetch_add(1, std::memory_order_relaxed);
}

template <typename Function> Function next(const char* name)
{
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}
} // namespace

extern "C"
{
    void* __libc_malloc(size_t size);
    void* __libc_calloc(size_t count, size_t size);
    void* __libc_realloc(void* pointer, size_t size);
    void* __libc_memalign(size_t alignment, size_t size);
    void __libc_free(void* pointer);

    void* malloc(size_t size)
    {
        count();
        return __libc_malloc(size);
    }
    void* calloc(size_t n, size_t size)
    {
        count();
        return __libc_calloc(n, size);
    }
    void* realloc(void* pointer, size_t size)
    {
        count();
        return __libc_realloc(pointer, size);
    }
    void* memalign(size_t alignment, size_t size)
    {
        count();
        return __libc_memalign(alignment, size);
    }
    void* aligned_alloc(size_t alignment, size_t size)
    {
        count();
        return __libc_memalign(alignment, size);
    }
    int posix_memalign(void** result, size_t alignment, size_t size)
    {
        count();
        *result = __libc_memalign(alignment, size);
        return *result ? 0 : 12;
    }
    void free(void* pointer)
    {
        count();
        __libc_free(pointer);
    }
    int pthread_mutex_lock(pthread_mutex_t* mutex)
    {
        count();
        static auto real = next<int (*)(pthread_mutex_t*)>("pthread_mutex_lock");
        return real(mutex);
    }
    int pthread_mutex_trylock(pthread_mutex_t* mutex)
    {
        count();
        static auto real = next<int (*)(pthread_mutex_t*)>("pthread_mutex_trylock");
        return real(mutex);
    }
    int pthread_cond_wait(pthread_cond_t* condition, pthread_mutex_t* mutex)
    {
        count();
        static auto real = next<int (*)(pthread_cond_t*, pthread_mutex_t*)>("pthread_cond_wait");
        return real(condition, mutex);
    }
}

namespace
{
TEST(Lv2Realtime, RunNeitherAllocatesNorLocks)
{
    for (const IoCombination formats : {IoCombination{kCFStereo, kCFStereo}, IoCombination{kCFMono, kCFMono},
                                        IoCombination{kCFMono, kCFStereo}})
    {
        Lv2Test::HostedLv2 host(formats);
        const Lv2Binding::PortLayout& ports = host.plugin->ports();
        std::vector<std::vector<float>> input(ports.audioInputCount(), Lv2Test::noise(512, 5));
        std::vector<std::vector<float>> output(ports.audioOutputCount(), std::vector<float>(512));
        for (uint32_t c = 0; c < ports.audioInputCount(); ++c)
            host.plugin->connectPort(c, input[c].data());
        for (uint32_t c = 0; c < ports.audioOutputCount(); ++c)
            host.plugin->connectPort(ports.firstAudioOutput() + c, output[c].data());
        forbiddenCalls = 0;
        for (int block = 0; block < 200; ++block)
        {
            // Every port moves every block; the effect, the routing and the bypass switch too.
            for (uint32_t p = 0; p < ports.controlPortCount(); ++p)
                host.controls[p] =
                    static_cast<float>((block * 7 + static_cast<int>(p) * 3) % 11) / 10.0f *
                    static_cast<float>(host.plugin->core().parameterAt(ports.parameterIndexOf(p))->rangeHigh);
            host.control("OffOn") = block % 3 == 0 ? 0.0f : 1.0f;
            host.enabled = block % 17 == 5 ? 0.0f : 1.0f;
            insideRun = true;
            host.plugin->run(block % 5 == 0 ? 1 : 512);
            insideRun = false;
        }
        EXPECT_EQ(forbiddenCalls.load(), 0);
    }
}
} // namespace
