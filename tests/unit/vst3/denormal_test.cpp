// The host's audio thread is not the thread that initialised the plug-in, so the floating-point
// mode the core sets at start-up does not reach it: the process call must set it for itself.
#include "testhost.h"
#include "vst3plugin.h"

#include <gtest/gtest.h>

#include <cmath>
#include <thread>

#if defined(__x86_64__) || defined(_M_X64)
#include <xmmintrin.h>
#endif

using namespace Steinberg;
using namespace Steinberg::Vst;
using namespace Steinberg::Vst::Ostra;

namespace
{

#if defined(__x86_64__) || defined(_M_X64)
constexpr unsigned kFlushToZero = 0x8000u;
constexpr unsigned kDenormalsAreZero = 0x0040u;

struct TailResult
{
    long subnormals = 0;
    long nonZero = 0;
    unsigned mxcsrBefore = 0;
    unsigned mxcsrAfter = 0;
};

// One flanger with high feedback: one second of noise, then ten seconds of silence.
TailResult runFeedbackTail(VST3Plugin& plugin)
{
    TailResult result;
    // A host thread in the default mode, whatever the creating thread had.
    _mm_setcsr(_mm_getcsr() & ~(kFlushToZero | kDenormalsAreZero));
    result.mxcsrBefore = _mm_getcsr();

    constexpr int32 kBlock = 480;
    TestHost::Block block(kBlock);
    TestHost::Changes changes;
    changes.add(39, 1.0); // OffOn: on
    changes.add(3, 1.0);  // Feedback: +90 %
    changes.add(2, 0.0);  // Depth: 0, a fixed delay
    changes.add(13, 1.0); // FeedbackR
    changes.add(12, 0.0); // DepthR
    block.data.inputParameterChanges = &changes;
    uint32_t seed = 1;
    for (int i = 0; i < 100; ++i)
    {
        for (auto& channel : block.input)
            for (float& sample : channel)
            {
                seed = seed * 1664525u + 1013904223u;
                sample = 0.5f * (static_cast<float>(seed >> 8) / 8388608.0f - 1.0f);
            }
        plugin.process(block.data);
        block.data.inputParameterChanges = nullptr;
    }
    for (auto& channel : block.input)
        std::fill(channel.begin(), channel.end(), 0.0f);
    for (int i = 0; i < 1000; ++i)
    {
        plugin.process(block.data);
        for (const auto& channel : block.output)
            for (float sample : channel)
            {
                result.subnormals += std::fpclassify(sample) == FP_SUBNORMAL ? 1 : 0;
                result.nonZero += sample != 0.0f ? 1 : 0;
            }
    }
    result.mxcsrAfter = _mm_getcsr();
    return result;
}

TEST(DenormalsOnTheAudioThread, AFeedbackTailOnAnotherThreadHasNoSubnormalOutput)
{
    auto* plugin = new VST3Plugin();
    ASSERT_EQ(plugin->initialize(nullptr), kResultOk);
    ProcessSetup setup{kRealtime, kSample32, 480, 48000.0};
    ASSERT_EQ(plugin->setupProcessing(setup), kResultOk);
    ASSERT_EQ(plugin->setActive(true), kResultOk);

    TailResult result;
    std::thread audio([&] { result = runFeedbackTail(*plugin); });
    audio.join();

    EXPECT_EQ(result.subnormals, 0) << "of " << result.nonZero << " non-zero tail samples";
    // The host's own mode is given back after every call (the status flags may differ).
    constexpr unsigned kControlBits = ~0x3Fu;
    EXPECT_EQ(result.mxcsrAfter & kControlBits, result.mxcsrBefore & kControlBits);
    plugin->terminate();
    plugin->release();
}
#endif

} // namespace
