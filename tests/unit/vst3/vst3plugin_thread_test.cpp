// The controller thread changes parameters and loads state while the audio thread processes. Under
// ThreadSanitizer any unsynchronised access between the two shows up as a reported race.
#include "testhost.h"
#include "vst3plugin.h"

#include "public.sdk/source/common/memorystream.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <thread>

using namespace Steinberg;
using namespace Steinberg::Vst;
using namespace Steinberg::Vst::Ostra;

TEST(VST3PluginThreads, ControllerChangesWhileAudioRuns)
{
    auto* plugin = new VST3Plugin();
    ASSERT_EQ(plugin->initialize(nullptr), kResultOk);
    // The one plug-in object is reached through its component, controller and processor
    // interfaces, so both threads act on the same state.
    auto* component = static_cast<IComponent*>(plugin);
    auto* controller = static_cast<IEditController*>(plugin);
    auto* processor = static_cast<IAudioProcessor*>(plugin);
    // The blocks below use 128 samples, which is within this setup's maximum of 256.
    ProcessSetup setup{kRealtime, kSample32, 256, 48000.0};
    ASSERT_EQ(processor->setupProcessing(setup), kResultOk);
    ASSERT_EQ(component->setActive(true), kResultOk);

    MemoryStream saved;
    // The state is taken once, before the audio thread starts, and replayed in every round below.
    ASSERT_EQ(component->getState(&saved), kResultOk);

    std::atomic<bool> stop{false};
    std::atomic<int> blocks{0};
    std::atomic<bool> allFinite{true};
    std::thread audio(
        [&]
        {
            // Every block gets this same change list, so the audio thread reapplies these three
            // values while the controller writes its own.
            TestHost::Changes changes;
            changes.add(3, 0.8);
            changes.add(kBypassParamID, 0.0);
            changes.add(kMidiMapParamBase + 7, 0.5);
            while (!stop.load())
            {
                TestHost::Block block(128);
                block.data.inputParameterChanges = &changes;
                processor->process(block.data);
                // A non-finite sample in any block clears the flag for good; the main thread reads
                // it only after join.
                for (const auto& channel : block.output)
                    for (float sample : channel)
                        if (!std::isfinite(sample))
                            allFinite.store(false);
                ++blocks;
            }
        });

    // The controller's changes must overlap processing: start them once audio runs.
    while (blocks.load() == 0)
        std::this_thread::yield();
    for (int round = 0; round < 300; ++round)
    {
        controller->setParamNormalized(1, (round % 10) / 10.0);
        controller->setParamNormalized(39, round % 2);
        // Bypass is 1.0 in rounds 0, 7, 14 and so on, and 0.0 in the rest.
        controller->setParamNormalized(kBypassParamID, (round % 7) == 0 ? 1.0 : 0.0);
        controller->setParamNormalized(kPresetParamID, 0.0);
        // Each load reads from the stream's current position, so the stream is rewound before each
        // of the two loads.
        saved.seek(0, IBStream::kIBSeekSet, nullptr);
        component->setState(&saved);
        saved.seek(0, IBStream::kIBSeekSet, nullptr);
        controller->setComponentState(&saved);
        if (round % 50 == 0)
            std::this_thread::yield();
    }
    // Let the audio thread run a few blocks after the last change.
    const int seen = blocks.load();
    // The audio thread must run at least 8 more blocks after the last change.
    while (blocks.load() < seen + 8)
        std::this_thread::yield();
    // The loop ends after its current block, and join waits for it before the plug-in is
    // terminated and released.
    stop.store(true);
    audio.join();

    EXPECT_TRUE(allFinite.load());
    EXPECT_GT(blocks.load(), 8);
    plugin->terminate();
    plugin->release();
}
