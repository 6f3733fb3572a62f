// The audio thread never allocates, frees, locks or waits. This binary interposes the C allocator and
// the pthread locking and waiting calls, and counts every one the audio thread makes while it is
// inside process(), across parameter changes, MIDI mapping events, bypass toggles and host events,
// while another thread changes parameters, selects presets and loads states.
#include "testhost.h"
#include "vst3plugin.h"

#include "pluginterfaces/vst/ivstevents.h"
#include "public.sdk/source/common/memorystream.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <dlfcn.h>
#include <pthread.h>
#include <semaphore.h>
#include <thread>

using namespace Steinberg;
using namespace Steinberg::Vst;
using namespace Steinberg::Vst::Ostra;

namespace
{
// Set by the audio thread around each process call; nothing else counts.
thread_local bool insideProcess = false;
std::atomic<long> allocatorCalls{0};
std::atomic<long> lockCalls{0};

void countAllocatorCall()
{
    if (insideProcess)
        allocatorCalls.fetch_add(1, std::memory_order_relaxed);
}
void countLockCall()
{
    if (insideProcess)
        lockCalls.fetch_add(1, std::memory_order_relaxed);
}

// The next definition of a symbol after this binary's own (the C library's).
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
        return __libc_memalign(alignment, size);
    }
    int posix_memalign(void** result, size_t alignment, size_t size)
    {
        countAllocatorCall();
        *result = __libc_memalign(alignment, size);
        return *result || size == 0 ? 0 : 12; // ENOMEM
    }
    void free(void* pointer)
    {
        if (pointer)
            countAllocatorCall();
        __libc_free(pointer);
    }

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
void operator delete(void* pointer, size_t) noexcept
{
    free(pointer);
}
void operator delete[](void* pointer, size_t) noexcept
{
    free(pointer);
}

namespace
{

// A host event list with a fixed set of events, as a sequencer delivers them.
class FixedEvents : public IEventList
{
  public:
    FixedEvents()
    {
        for (int32 i = 0; i < 4; ++i)
        {
            Event& e = events[i];
            e = Event{};
            e.sampleOffset = i * 8;
            e.type = i % 2 == 0 ? Event::kNoteOnEvent : Event::kNoteOffEvent;
            e.noteOn.pitch = static_cast<int16>(60 + i);
            e.noteOn.velocity = 0.8f;
        }
    }
    tresult PLUGIN_API queryInterface(const TUID, void** obj) override
    {
        *obj = nullptr;
        return kNoInterface;
    }
    uint32 PLUGIN_API addRef() override { return 1; }
    uint32 PLUGIN_API release() override { return 1; }
    int32 PLUGIN_API getEventCount() override { return 4; }
    tresult PLUGIN_API getEvent(int32 index, Event& e) override
    {
        if (index < 0 || index >= 4)
            return kResultFalse;
        e = events[index];
        return kResultOk;
    }
    tresult PLUGIN_API addEvent(Event&) override { return kResultFalse; }

  private:
    Event events[4];
};

TEST(AudioThread, NeverAllocatesLocksOrWaitsInsideProcess)
{
    auto* plugin = new VST3Plugin();
    ASSERT_EQ(plugin->initialize(nullptr), kResultOk);
    auto* component = static_cast<IComponent*>(plugin);
    auto* controller = static_cast<IEditController*>(plugin);
    auto* processor = static_cast<IAudioProcessor*>(plugin);
    ProcessSetup setup{kRealtime, kSample32, 256, 48000.0};
    ASSERT_EQ(processor->setupProcessing(setup), kResultOk);
    ASSERT_EQ(component->setActive(true), kResultOk);
    MemoryStream saved;
    ASSERT_EQ(component->getState(&saved), kResultOk);

    // Everything the host side of the audio thread needs exists before counting starts.
    constexpr int kVariants = 8;
    std::vector<TestHost::Changes> changes(kVariants);
    for (int v = 0; v < kVariants; ++v)
    {
        const double x = v / static_cast<double>(kVariants - 1);
        changes[v].add(1, x);                       // Rate
        changes[v].add(3, 1.0 - x);                 // Feedback
        changes[v].add(39, v % 2);                  // OffOn
        changes[v].add(8, x);                       // InputChannel
        changes[v].add(kMidiMapParamBase + 7, x);   // CC 7
        changes[v].add(kMidiMapParamBase + 128, x); // channel pressure
        changes[v].add(kMidiMapParamBase + 129, x); // pitch bend
        changes[v].add(kBypassParamID, v == 5 ? 1.0 : 0.0);
        changes[v].queues.emplace_back(2, std::vector<std::pair<int32, ParamValue>>{{0, 0.1}, {50, x}});
    }
    FixedEvents events;
    TestHost::Block block(128);
    block.data.inputEvents = &events;

    std::atomic<bool> stop{false};
    std::atomic<int> blocks{0};
    std::thread audio(
        [&]
        {
            for (int i = 0; !stop.load() || i < 2000; ++i)
            {
                block.data.inputParameterChanges = &changes[static_cast<size_t>(i % kVariants)];
                insideProcess = true;
                processor->process(block.data);
                insideProcess = false;
                blocks.fetch_add(1);
            }
        });

    for (int round = 0; blocks.load() < 2000 || round < 200; ++round)
    {
        controller->setParamNormalized(1, (round % 10) / 10.0);
        controller->setParamNormalized(kBypassParamID, round % 3 == 0 ? 1.0 : 0.0);
        controller->setParamNormalized(kPresetParamID, 0.0);
        saved.seek(0, IBStream::kIBSeekSet, nullptr);
        component->setState(&saved);
        saved.seek(0, IBStream::kIBSeekSet, nullptr);
        controller->setComponentState(&saved);
    }
    stop.store(true);
    audio.join();

    EXPECT_GE(blocks.load(), 2000);
    EXPECT_EQ(allocatorCalls.load(), 0) << "heap calls on the audio thread inside process()";
    EXPECT_EQ(lockCalls.load(), 0) << "lock or wait calls on the audio thread inside process()";
    plugin->terminate();
    plugin->release();
}

// The counters themselves work: an allocation and a lock made inside the window are seen.
TEST(AudioThread, TheCountersSeeAllocationsAndLocks)
{
    const long allocationsBefore = allocatorCalls.load();
    const long locksBefore = lockCalls.load();
    pthread_mutex_t mutex = PTHREAD_MUTEX_INITIALIZER;
    insideProcess = true;
    auto* box = new int(3);
    delete box;
    pthread_mutex_lock(&mutex);
    insideProcess = false;
    pthread_mutex_unlock(&mutex);
    EXPECT_EQ(allocatorCalls.load() - allocationsBefore, 2);
    EXPECT_EQ(lockCalls.load() - locksBefore, 1);
    allocatorCalls.store(allocationsBefore);
    lockCalls.store(locksBefore);
}

} // namespace
