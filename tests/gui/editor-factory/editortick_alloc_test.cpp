// The editor's tick with meters and a level view on the layout must not allocate once running:
// every C++ allocation of this program is counted while ticks run.
#include "factoryfixture.h"

#include "realtimecalls.h"
#include "waveview.h"

namespace
{
using namespace VSTGUI;
using FactoryTest::FixtureEditor;

TEST_F(FixtureEditor, TicksWithMetersDoNotAllocate)
{
    auto* wave = dynamic_cast<WaveView*>(viewAt(0, 0));
    ASSERT_NE(wave, nullptr);
    auto tick = [&](int i)
    {
        connector.values[2] = (i % 10) / 10.0; // the meter parameters, as the audio side leaves them
        connector.values[3] = (i % 7) / 7.0;
        wave->pushValue(i % 3 - 1.0); // the plug-in side's level view feed
        wave->refreshView();
        gui->idleUpdate();
    };
    for (int i = 0; i < 5; ++i)
        tick(i);
    AllocationCounter::start();
    for (int i = 5; i < 205; ++i)
        tick(i);
    const long allocations = AllocationCounter::stop();
    EXPECT_EQ(allocations, 0);
}

// The plug-in side keeps pushing into the registered level view while the editor does not tick (a
// host that stopped its GUI loop): nothing allocates, the newest values are kept, the rest counted.
TEST_F(FixtureEditor, PushesWhileTheEditorDoesNotDrainDoNotAllocate)
{
    auto* wave = dynamic_cast<WaveView*>(viewAt(0, 0));
    ASSERT_NE(wave, nullptr);
    ICustomView* registered = nullptr;
    for (ICustomView* view : connector.attached)
        if (view == static_cast<ICustomView*>(wave))
            registered = view;
    ASSERT_NE(registered, nullptr);
    constexpr int kPushes = 20000;
    AllocationCounter::start();
    for (int i = 1; i <= kPushes; ++i)
        registered->pushValue(i / static_cast<double>(kPushes));
    const long allocations = AllocationCounter::stop();
    EXPECT_EQ(allocations, 0);
    // Back on its tick, the editor takes the newest values and counts the ones replaced.
    wave->refreshView();
    EXPECT_DOUBLE_EQ(wave->historyAt(0), 1.0);
    EXPECT_EQ(wave->droppedValues(), static_cast<uint64_t>(kPushes - WaveView::kQueueCapacity));
}

} // namespace
