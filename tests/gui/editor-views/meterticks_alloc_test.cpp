// The meter views' per-tick work (value in, detector step, draw; queue in, drain, draw) must not
// allocate once running: every C++ allocation of this test program is counted while ticks run.
#include "cvumeterex.h"
#include "realtimecalls.h"
#include "recordingcontext.h"
#include "waveview.h"
#include <gtest/gtest.h>

namespace
{
using namespace VSTGUI;

TEST(MeterTicks, RunWithoutAllocating)
{
    SharedPointer<CBitmap> on(new CBitmap(20, 100), false), off(new CBitmap(20, 100), false);
    SharedPointer<CBitmap> strip(new CBitmap(20, 80 * 65), false);
    SharedPointer<CVuMeterEx> bar(new CVuMeterEx(CRect(0, 0, 20, 100), on, off, 20, false, false), false);
    SharedPointer<CVuMeterEx> needle(new CVuMeterEx(CRect(0, 0, 20, 65), strip, nullptr, 80, true, true),
                                     false);
    SharedPointer<WaveView> wave(new WaveView(CRect(0, 0, 200, 40), nullptr, -1), false);
    for (CVuMeterEx* meter : {bar.get(), needle.get()})
        meter->setupDetector(20.f, 10.f, 500.f, true, EnvelopeDetector::kRootMeanSquare, true);
    EditorTest::RecordingContext context(false);

    auto tick = [&](int i)
    {
        const float level = static_cast<float>((i * 37) % 100) / 100.f;
        for (CVuMeterEx* meter : {bar.get(), needle.get()})
        {
            meter->setValue(level);
            meter->draw(&context);
        }
        for (int k = 0; k < 8; ++k) // the audio side's pushes between two ticks
            wave->pushValue(level - 0.5f);
        wave->refreshView();
        wave->draw(&context);
    };
    tick(0); // the queue's first block is made at construction; nothing should grow later

    AllocationCounter::start();
    for (int i = 1; i <= 2000; ++i)
        tick(i);
    const long allocations = AllocationCounter::stop();
    EXPECT_EQ(allocations, 0);
    EXPECT_GT(context.bitmapCount, 2000 * 2);
    EXPECT_GT(context.lineCount, 0);
}

} // namespace
