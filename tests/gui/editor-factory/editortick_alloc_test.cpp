// The editor's tick with meters and a level view on the layout must not allocate once running:
// every C++ allocation of this program is counted while ticks run.
#include "factoryfixture.h"

#include "allocationcounter.h"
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

} // namespace
