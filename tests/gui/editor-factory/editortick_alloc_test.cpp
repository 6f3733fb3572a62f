// The editor's tick with meters and a level view on the layout must not allocate once running:
// every C++ allocation of this program is counted while ticks run.
#include "factoryfixture.h"

#include "waveview.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace
{
std::atomic<bool> counting{false};
std::atomic<long> allocations{0};
} // namespace

void* operator new(std::size_t size)
{
    if (counting.load(std::memory_order_relaxed))
        allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}

void operator delete(void* p) noexcept
{
    std::free(p);
}

void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}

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
    counting = true;
    for (int i = 5; i < 205; ++i)
        tick(i);
    counting = false;
    EXPECT_EQ(allocations.load(), 0);
}

} // namespace
