// With thread checks on (debug builds, BRINDLE_THREAD_CHECKS), each kind of misuse stops the program
// at once and names the call: an audio-side entry point outside processing, a GUI-side one inside
// it, and a processing call entered while the instance's processing runs. Legitimate use passes.
#include "customviewcontroller.h"
#include "plugincore.h"
#include "pluginfixture.h"
#include "testhost.h"
#include "threadcheck.h"
#include "vst3plugin.h"

#include "pluginterfaces/vst/vstspeaker.h"

#include <gtest/gtest.h>

#include <functional>
#include <thread>

using namespace Steinberg;
using namespace Steinberg::Vst;
using namespace Steinberg::Vst::Ostra;
using TestHost::Block;
using TestHost::Changes;

namespace
{
class CountingView : public ICustomView
{
  public:
    void refreshView() override { ++calls; }
    void pushValue(double) override { ++calls; }
    void receiveMessage(const ViewMessage*) override { ++calls; }
    int calls = 0;
};

// Parameter changes that run the given call while the plug-in reads them inside process: a host
// entering the processing call again before it returned.
class ReenteringChanges : public Changes
{
  public:
    explicit ReenteringChanges(std::function<void()> reenter) : reenter(std::move(reenter)) {}
    int32 PLUGIN_API getParameterCount() override
    {
        reenter();
        return 0;
    }

  private:
    std::function<void()> reenter;
};

class ThreadChecks : public TestHost::PluginFixture<>
{
  protected:
    void SetUp() override
    {
        if (!ThreadCheck::kChecking)
            GTEST_SKIP() << "thread checks are off in this build";
        // Some cases misuse the plug-in from a second thread.
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        PluginFixture::SetUp();
        SpeakerArrangement in = SpeakerArr::kStereo, out = SpeakerArr::kStereo;
        ASSERT_EQ(plugin->setBusArrangements(&in, 1, &out, 1), kResultOk);
        ProcessSetup setup{kRealtime, kSample32, 512, 48000.0};
        ASSERT_EQ(plugin->setupProcessing(setup), kResultOk);
        ASSERT_EQ(plugin->setActive(true), kResultOk);
    }

    void processOnce()
    {
        Block audio(64);
        ASSERT_EQ(plugin->process(audio.data), kResultOk);
    }

    CountingView view;
    CustomViewController proxy{&view};
};
} // namespace

TEST_F(ThreadChecks, AudioEntryPointsOutsideProcessingStopTheProgram)
{
    const struct
    {
        const char* name;
        std::function<void()> call;
    } cases[] = {
        {"ICustomView::pushValue", [&] { proxy.pushValue(0.5); }},
        {"PluginCore::renderBuffers", [&] { plugin->core()->renderBuffers(BufferContext{}); }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_DEATH(c.call(), std::string(c.name) + " called outside processing");
        {
            const ProcessingScope processing;
            c.call();
        }
        // A processing call that returned leaves its thread outside processing again.
        processOnce();
        EXPECT_DEATH(c.call(), std::string(c.name) + " called outside processing");
    }
    EXPECT_EQ(view.calls, 1);
}

TEST_F(ThreadChecks, GuiEntryPointsInsideProcessingStopTheProgram)
{
    const ViewMessage message;
    const ThreadOwner guiThread;
    const struct
    {
        const char* name;
        std::function<void()> call;
    } cases[] = {
        {"ICustomView::refreshView", [&] { proxy.refreshView(); }},
        {"ICustomView::receiveMessage", [&] { proxy.receiveMessage(&message); }},
        {"IPlugView::attached", [&] { guiThread.expectOwner("IPlugView::attached"); }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_DEATH(
            {
                const ProcessingScope processing;
                c.call();
            },
            std::string(c.name) + " called inside processing");
        c.call();
    }
    EXPECT_EQ(view.calls, 2);
}

TEST_F(ThreadChecks, ProcessEnteredWhileItRunsStopsTheProgram)
{
    Block nested(64);
    auto processNested = [&] { plugin->process(nested.data); };
    const struct
    {
        const char* name;
        std::function<void()> reenter;
    } cases[] = {
        {"from inside the running call", processNested},
        {"from another thread", [&] { std::thread(processNested).join(); }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        ReenteringChanges changes(c.reenter);
        Block audio(64);
        audio.data.inputParameterChanges = &changes;
        EXPECT_DEATH(plugin->process(audio.data),
                     "IAudioProcessor::process entered while the instance's processing call is running");
    }
    // One call after another, from any thread, is what hosts do.
    processOnce();
    std::thread([&] { processOnce(); }).join();
    processOnce();
}
