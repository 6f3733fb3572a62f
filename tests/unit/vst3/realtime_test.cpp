// The audio thread never allocates, frees, locks or waits. This binary interposes the C allocator and
// the pthread locking and waiting calls (realtimecalls.cpp), and counts every one the audio thread
// makes while it is inside process(), across parameter changes, MIDI mapping events, bypass toggles and host
// events, while another thread changes parameters, selects presets and loads states.
#include "realtimecalls.h"
#include "testhost.h"
#include "vst3plugin.h"

#include "pluginterfaces/vst/ivstevents.h"
#include "public.sdk/source/common/memorystream.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <pthread.h>
#include <thread>

using namespace Steinberg;
using namespace Steinberg::Vst;
using namespace Steinberg::Vst::Ostra;

namespace
{
using RealtimeCalls::allocatorCalls;
using RealtimeCalls::lockCalls;
} // namespace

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
        changes[v].add(kPresetParamID, x); // a program change: a factory preset's values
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
                RealtimeCalls::watching = true;
                processor->process(block.data);
                RealtimeCalls::watching = false;
                blocks.fetch_add(1);
            }
        });

    for (int round = 0; blocks.load() < 2000 || round < 200; ++round)
    {
        controller->setParamNormalized(1, (round % 10) / 10.0);
        controller->setParamNormalized(kBypassParamID, round % 3 == 0 ? 1.0 : 0.0);
        controller->setParamNormalized(kPresetParamID, (round % 5) / 4.0);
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
    RealtimeCalls::watching = true;
    // Through a volatile pointer, so the compiler cannot leave the pair out.
    int* volatile box = new int(3);
    delete box;
    pthread_mutex_lock(&mutex);
    RealtimeCalls::watching = false;
    pthread_mutex_unlock(&mutex);
    EXPECT_EQ(allocatorCalls.load() - allocationsBefore, 2);
    EXPECT_EQ(lockCalls.load() - locksBefore, 1);
    allocatorCalls.store(allocationsBefore);
    lockCalls.store(locksBefore);
}

} // namespace
