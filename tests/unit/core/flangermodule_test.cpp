/*
 * Tests FlangerModule, a per-sample flanger whose LFO sweeps the delay of its own delay line. Each
 * test builds a module and changes depth, offset, LFO rate or feedback through setters or
 * reconfigure. It then feeds samples through processSample and inspects lastSample and the state
 * exposed by lfo() and delayLine(). The sweep tests read the requested delay after every sample
 * over one full LFO cycle. The impulse tests hold the delay at a whole number of samples, so the
 * dry and delayed parts of the output land on known indices.
 */
#include "flangermodule.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{
// Lowest and highest delay, in ms, seen during a sweep.
struct DelayRange
{
    double lowest;
    double highest;
};

// Runs one LFO cycle and records the delay the flanger asked of its line before each sample.
DelayRange sweptDelay(FlangerModule& flanger, int samples)
{
    // Starts with bounds far outside any delay the module requests, so the first sample replaces
    // both.
    DelayRange range{1e9, -1e9};
    for (int i = 0; i < samples; ++i)
    {
        flanger.processSample(0.0);
        const double ms = flanger.delayLine().delayInMs();
        range.lowest = std::min(range.lowest, ms);
        range.highest = std::max(range.highest, ms);
    }
    return range;
}
} // namespace

TEST(FlangerModule, ConstructionDefaults)
{
    // 88200 entries is two seconds at 44100 Hz, and the delay line takes the module's length.
    FlangerModule flanger(44100, 1024, 88200);
    EXPECT_EQ(flanger.rate(), 44100);
    EXPECT_EQ(flanger.length(), 88200);
    EXPECT_EQ(flanger.depthValue(), 0.5);
    EXPECT_EQ(flanger.feedbackGain(), 0.0);
    EXPECT_EQ(flanger.offset(), 0.0);
    EXPECT_EQ(flanger.lfo().currentFrequency(), 0.18);
    EXPECT_EQ(flanger.lfo().currentWaveform(), LfoWaveform::Sine);
    EXPECT_EQ(flanger.delayLine().wet(), 0.5);
    EXPECT_EQ(flanger.delayLine().length(), 88200);
}

TEST(FlangerModule, FirstSampleUsesTheDelayAtMidSweep)
{
    FlangerModule flanger(44100, 1024, 88200);
    flanger.processSample(0.0);
    // 1.825 ms is the midpoint of the default sweep from 0.1 to 3.55 ms in the next test, because
    // the LFO's first value is 0.5.
    EXPECT_NEAR(flanger.delayLine().delayInMs(), 1.825, 1e-12);
}

TEST(FlangerModule, SweepRangeFollowsDepthAndOffset)
{
    struct Case
    {
        double depth;
        double offsetMs;
        double lowest;
        double highest;
    };
    // The cases fit lowest = 0.1 + offset and highest = lowest + 6.9 × depth. For example, depth
    // 0.5 with offset 0 gives 0.1 + 3.45 = 3.55, and depth 1 with offset 5 gives 5.1 + 6.9 = 12.0.
    const Case cases[] = {
        {0.5, 0.0, 0.1, 3.55}, // defaults
        {1.0, 5.0, 5.1, 12.0}, // the longest delay the core can ask for
        {0.0, 2.0, 2.1, 2.1},  // no sweep
        {1.0, 0.0, 0.1, 7.0},
    };
    for (const Case& c : cases)
    {
        FlangerModule flanger(44100, 1024, 88200);
        flanger.setDepth(c.depth);
        flanger.setOffsetMs(c.offsetMs);
        flanger.setRate(2.0); // one cycle in 22050 samples
        // One whole cycle reaches both ends of the sweep, so the recorded bounds are its extremes.
        const DelayRange range = sweptDelay(flanger, 22050);
        EXPECT_NEAR(range.lowest, c.lowest, 1e-4) << "depth " << c.depth << " offset " << c.offsetMs;
        EXPECT_NEAR(range.highest, c.highest, 1e-4) << "depth " << c.depth << " offset " << c.offsetMs;
    }
}

TEST(FlangerModule, OutputIsHalfDryHalfDelayed)
{
    // Depth 0 holds the delay at 0.1 ms + offset; at 10 kHz an offset of 0.2 ms makes 3 samples.
    FlangerModule flanger(10000, 1024, 20000);
    flanger.setDepth(0.0);
    flanger.setOffsetMs(0.2);
    std::vector<double> y;
    for (int i = 0; i < 6; ++i)
    {
        flanger.processSample(i == 0 ? 1.0 : 0.0);
        y.push_back(flanger.lastSample());
    }
    // Sample 0 is the dry part of the impulse and sample 3 the delayed part, each scaled by 0.5,
    // and the samples between stay silent.
    EXPECT_NEAR(y[0], 0.5, 1e-9);
    EXPECT_NEAR(y[3], 0.5, 1e-9);
    for (int i : {1, 2, 4, 5})
        EXPECT_NEAR(y[static_cast<std::size_t>(i)], 0.0, 1e-9) << i;
}

TEST(FlangerModule, NegativeFeedbackInvertsTheRecirculatedSignal)
{
    FlangerModule flanger(10000, 1024, 20000);
    flanger.setDepth(0.0);
    flanger.setOffsetMs(0.2);
    flanger.setFeedback(-0.5);
    std::vector<double> y;
    for (int i = 0; i < 7; ++i)
    {
        flanger.processSample(i == 0 ? 1.0 : 0.0);
        y.push_back(flanger.lastSample());
    }
    // Sample 6 is the impulse's second pass through the line, and -0.25 is 0.5 wet × -0.5
    // feedback, with the sign flipped by the negative gain.
    EXPECT_NEAR(y[3], 0.5, 1e-9);
    EXPECT_NEAR(y[6], -0.25, 1e-9);
}

TEST(FlangerModule, ReconfigureAtANewRateResizesAndEmptiesButKeepsThePhase)
{
    FlangerModule flanger(44100, 1024, 88200);
    // Moves the LFO phase away from its start and fills part of the line with nonzero samples.
    for (int i = 0; i < 500; ++i)
        flanger.processSample(1.0);
    const double phase = flanger.lfo().currentPhase();

    // The arguments are the new sample rate, the LFO rate in Hz, depth, waveform and feedback.
    flanger.reconfigure(48000, 1.0, 0.25, LfoWaveform::Triangle, 0.3);
    EXPECT_EQ(flanger.rate(), 48000);
    // The line stays two seconds long: 2 × 48000 = 96000.
    EXPECT_EQ(flanger.length(), 96000);
    EXPECT_EQ(flanger.delayLine().length(), 96000);
    EXPECT_EQ(flanger.delayLine().rate(), 48000);
    EXPECT_EQ(flanger.lfo().currentPhase(), phase);
    EXPECT_EQ(flanger.lfo().currentWaveform(), LfoWaveform::Triangle);
    EXPECT_EQ(flanger.depthValue(), 0.25);
    EXPECT_EQ(flanger.delayLine().feedbackGain(), 0.3);
    // Wet is not a reconfigure argument, so it keeps its default of 0.5.
    EXPECT_EQ(flanger.delayLine().wet(), 0.5);
    // r cycles per 48000 samples.
    EXPECT_DOUBLE_EQ(flanger.lfo().phaseIncrement() * 48000.0, 1024.0);
    // The line restarts empty: silence in gives silence out.
    for (int i = 0; i < 1000; ++i)
    {
        flanger.processSample(0.0);
        ASSERT_EQ(flanger.lastSample(), 0.0) << i;
    }
}

TEST(FlangerModule, ReconfigureAtTheSameRateKeepsTheBufferButEmptiesIt)
{
    // More samples than the buffer holds, so the entries read after the reset were all written before it.
    FlangerModule flanger(44100, 1024, 88200);
    for (int i = 0; i < 90000; ++i)
        flanger.processSample(1.0);
    // Because the rate matches the one used at construction, the buffer size is kept, and only its
    // contents and write position are reset.
    flanger.reconfigure(44100, 0.18, 0.5, LfoWaveform::Sine, 0.0);
    EXPECT_EQ(flanger.length(), 88200);
    EXPECT_EQ(flanger.delayLine().writePosition(), 0);
    for (int i = 0; i < 200; ++i)
    {
        flanger.processSample(0.0);
        ASSERT_EQ(flanger.lastSample(), 0.0) << i;
    }
}
