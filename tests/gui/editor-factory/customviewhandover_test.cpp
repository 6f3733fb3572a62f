// A core that feeds the editor's level views pushes into them from inside processing while the GUI
// thread opens and closes the editor again and again: each close destroys the views the proxies
// pointed at. Run under ThreadSanitizer by the extra test stage (a race or a push into a destroyed
// view is reported there), and as an ordinary test everywhere else.
#include "factoryfixture.h"

#include "customviewcontroller.h"
#include "guipluginconnector.h"
#include "pluginbase.h"
#include "threadcheck.h"

#include <atomic>
#include <thread>

namespace
{
using namespace VSTGUI;
using Steinberg::Vst::Ostra::GUIPluginConnector;

// Keeps the proxies the connector hands it (they live as long as the connector) and feeds them from
// its processing; the editor's tick drains them.
class FeedingCore : public PluginBase
{
  public:
    static constexpr int kFeeds = 2;

    bool renderFrame(FrameContext&) override { return true; }
    bool onParameterChanged(uint32_t, double, ParameterChangeFlags&) override { return true; }
    bool beginBuffer(const BufferContext&) override { return true; }
    bool endBuffer(const BufferContext&) override { return true; }
    bool onEditorMessage(const EditorMessage& message) override
    {
        if (message.kind == kCustomViewAttached)
        {
            const int slot = message.name == "CustomWaveView"       ? 0
                             : message.name == "CustomSpectrumView" ? 1
                                                                    : -1;
            if (slot >= 0)
                feeds[slot].store(message.view, std::memory_order_release);
        }
        if (message.kind == kEditorTimerTick)
            for (auto& feed : feeds)
                if (ICustomView* view = feed.load(std::memory_order_acquire))
                    view->refreshView();
        return true;
    }
    // [inside processing] One block's worth of levels.
    void processBlock(double level)
    {
        for (auto& feed : feeds)
            if (ICustomView* view = feed.load(std::memory_order_acquire))
                view->pushValue(level);
    }

    std::atomic<ICustomView*> feeds[kFeeds] = {};
};

TEST(CustomViewHandover, PushesInsideProcessingWhileTheEditorOpensAndCloses)
{
    FactoryTest::registerFixtureResources();
    FactoryTest::FixtureParameters parameters;
    FeedingCore core;
    GUIPluginConnector connector(&core, nullptr);
    auto gui = std::make_unique<PluginGUI>("CustomViews.uidesc");

    std::atomic<bool> done{false};
    std::atomic<long> blocks{0};
    std::thread audio(
        [&]
        {
            while (!done.load(std::memory_order_relaxed))
            {
                ProcessingScope scope;
                for (int i = 0; i < 8; ++i)
                    core.processBlock((i % 3) - 1.0);
                blocks.fetch_add(1, std::memory_order_relaxed);
            }
        });

    constexpr int kCycles = 60;
    for (int cycle = 0; cycle < kCycles; ++cycle)
    {
        ASSERT_TRUE(gui->open("Editor", nullptr, &parameters.pointers, PlatformType::kOffscreen, &connector));
        // The processing thread gets to push into this editor's views before they go.
        const long seen = blocks.load(std::memory_order_relaxed);
        while (blocks.load(std::memory_order_relaxed) < seen + 2)
            std::this_thread::yield();
        gui->idleUpdate();
        gui->close();
    }
    done = true;
    audio.join();

    // Both proxies stayed with the core and lost their views with the last close.
    for (auto& feed : core.feeds)
    {
        auto* proxy = dynamic_cast<Steinberg::Vst::Ostra::CustomViewController*>(feed.load());
        ASSERT_NE(proxy, nullptr);
        EXPECT_EQ(proxy->currentTarget(), nullptr);
    }
}
} // namespace
