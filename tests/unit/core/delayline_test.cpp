#include "delayline.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
// Runs the line over the inputs and returns its outputs.
std::vector<double> run(DelayLine& line, const std::vector<double>& inputs)
{
    std::vector<double> outputs;
    for (double x : inputs)
    {
        line.processSample(x);
        outputs.push_back(line.lastSample());
    }
    return outputs;
}

std::vector<double> impulse(std::size_t length)
{
    std::vector<double> v(length, 0.0);
    v[0] = 1.0;
    return v;
}
} // namespace

TEST(DelayLine, ZeroDelayPassesInputForAnyWetLevelAndStoresInputTimesOnePlusFeedback)
{
    for (double wet : {0.0, 0.3, 1.0})
    {
        DelayLine line(1000, 0.0, 16);
        line.setFeedback(0.5);
        line.setWetLevel(wet);
        line.processSample(0.8);
        EXPECT_DOUBLE_EQ(line.lastSample(), 0.8) << "wet " << wet;

        // One sample of delay now reads back what was stored: x * (1 + feedback).
        line.setDelayMs(1.0);
        line.setFeedback(0.0);
        line.setWetLevel(1.0);
        line.processSample(0.0);
        EXPECT_NEAR(line.lastSample(), 0.8 * 1.5, 1e-12) << "wet " << wet;
    }
}

TEST(DelayLine, HalfSampleDelayAveragesPreviousAndCurrentInput)
{
    DelayLine line(1000, 0.5, 16);
    line.setWetLevel(1.0);
    const std::vector<double> out = run(line, {0.4, 1.0, 0.0, 0.0});
    EXPECT_DOUBLE_EQ(out[0], 0.2); // previous input is the empty buffer
    EXPECT_DOUBLE_EQ(out[1], 0.7);
    EXPECT_DOUBLE_EQ(out[2], 0.5);
    EXPECT_DOUBLE_EQ(out[3], 0.0);
}

TEST(DelayLine, FractionalDelayOf441SamplesSplitsAnImpulse)
{
    // 0.1 ms at 44100 Hz is 4.41 samples: the impulse lands 59 % on sample 4, 41 % on sample 5.
    DelayLine delayed(44100, 0.1, 64);
    delayed.setWetLevel(1.0);
    const std::vector<double> d = run(delayed, impulse(8));
    const double expectedD[8] = {0, 0, 0, 0, 0.59, 0.41, 0, 0};
    for (int i = 0; i < 8; ++i)
        EXPECT_NEAR(d[i], expectedD[i], 1e-9) << "sample " << i;

    DelayLine mixed(44100, 0.1, 64);
    mixed.setWetLevel(0.5);
    const std::vector<double> y = run(mixed, impulse(8));
    const double expectedY[8] = {0.5, 0, 0, 0, 0.295, 0.205, 0, 0};
    for (int i = 0; i < 8; ++i)
        EXPECT_NEAR(y[i], expectedY[i], 1e-9) << "sample " << i;
}

TEST(DelayLine, FeedbackRecirculatesTheDelayedSignalOnly)
{
    // Whole-sample delay D = 3, feedback g: the k-th echo is g^(k-1) at sample k * D.
    for (double g : {0.5, -0.5, 0.9})
    {
        DelayLine line(1000, 3.0, 64);
        line.setFeedback(g);
        line.setWetLevel(1.0);
        const std::vector<double> d = run(line, impulse(20));
        for (int n = 0; n < 20; ++n)
        {
            const double expected = (n > 0 && n % 3 == 0) ? std::pow(g, n / 3 - 1) : 0.0;
            EXPECT_NEAR(d[static_cast<std::size_t>(n)], expected, 1e-12) << "g " << g << " sample " << n;
        }
    }
}

TEST(DelayLine, DryShareDoesNotCirculate)
{
    // With wet 0.5 the output's dry half must not come back: the echo is g^(k-1), not scaled by the mix.
    DelayLine line(1000, 2.0, 32);
    line.setFeedback(0.5);
    line.setWetLevel(0.5);
    const std::vector<double> y = run(line, impulse(7));
    EXPECT_NEAR(y[0], 0.5, 1e-12);
    EXPECT_NEAR(y[2], 0.5, 1e-12);
    EXPECT_NEAR(y[4], 0.25, 1e-12);
    EXPECT_NEAR(y[6], 0.125, 1e-12);
}

TEST(DelayLine, ClearEmptiesTheBufferAndRestartsAtIndexZero)
{
    // Filled end to end first: the entries read right after clear were all written before it.
    DelayLine line(44100, 0.1, 64);
    line.setWetLevel(1.0);
    run(line, std::vector<double>(100, 1.0));
    line.clear();
    EXPECT_EQ(line.writePosition(), 0);
    // trunc(4.41) = 4 outputs carry no delayed signal after clear.
    const std::vector<double> d = run(line, std::vector<double>(6, 1.0));
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(d[static_cast<std::size_t>(i)], 0.0) << "sample " << i;
    EXPECT_GT(d[4], 0.0);
}

TEST(DelayLine, SampleRateAndResizeEmptyTheLineAndKeepTheDelayInMs)
{
    // Each time the line is filled end to end first, so any entry left over would show in the output.
    DelayLine line(1000, 2.0, 16);
    line.setWetLevel(1.0);
    run(line, std::vector<double>(20, 1.0));

    line.setSampleRate(2000);
    EXPECT_DOUBLE_EQ(line.delayInSamples(), 4.0);
    EXPECT_EQ(line.writePosition(), 0);
    EXPECT_EQ(line.readPosition(), 12); // 0 - 4 + 16
    for (double v : run(line, std::vector<double>(4, 0.0)))
        EXPECT_EQ(v, 0.0);

    run(line, std::vector<double>(20, 1.0));
    line.resize(8); // shorter: storage that kept its old entries would still hold 1.0 here
    EXPECT_EQ(line.length(), 8);
    EXPECT_EQ(line.readPosition(), 4); // 0 - 4 + 8
    for (double v : run(line, std::vector<double>(4, 0.0)))
        EXPECT_EQ(v, 0.0);

    line.resize(32);
    EXPECT_EQ(line.length(), 32);
    EXPECT_EQ(line.readPosition(), 28);
}

TEST(DelayLine, InterpolationPartnerOfIndexZeroIsTheLastEntry)
{
    DelayLine line(1000, 0.5, 8);
    line.setWetLevel(1.0);
    run(line, {1, 2, 3, 4, 5, 6, 7, 8}); // entry 7 holds 8, writing wraps to 0
    ASSERT_EQ(line.writePosition(), 0);
    ASSERT_EQ(line.readPosition(), 0);
    line.processSample(100.0);
    EXPECT_DOUBLE_EQ(line.lastSample(), 0.5 * 8.0 + 0.5 * 100.0);
}

// Only the newest entries a wrap-free reader can reach are kept twice: the longest delay in whole
// samples, its interpolation partner and one for rounding, never more than the line holds.
TEST(DelayLine, MirrorsOnlyTheEntriesTheLongestReadReaches)
{
    struct Case
    {
        int32_t rate;
        int32_t length;
        double mirroredMs;
        int32_t mirrored;
    };
    for (const Case& c : {Case{44100, 88200, 12.0, 532}, // ceil(529.2) + 2
                          Case{48000, 96000, 12.0, 578}, Case{192000, 384000, 12.0, 2306},
                          Case{1000, 8, 12.0, 8}, // capped at the line's length
                          Case{48000, 96000, 0.0, 0}})
    {
        DelayLine line(c.rate, 1.0, c.length, c.mirroredMs);
        EXPECT_EQ(line.mirroredLength(), c.mirrored) << c.rate << " Hz, " << c.length;
        EXPECT_EQ(line.storageBytes(), (static_cast<std::size_t>(c.length) + c.mirrored) * sizeof(double));
    }

    // A rate change sizes the mirror for the new rate.
    DelayLine line(48000, 1.0, 96000, 12.0);
    line.setSampleRate(96000);
    line.resize(192000);
    EXPECT_EQ(line.mirroredLength(), 1154);
    EXPECT_EQ(line.storageBytes(), (192000u + 1154u) * sizeof(double));
}

// The mirror changes where entries live, not what the line gives: with and without it, a line that
// wraps many times with feedback gives the same samples bit for bit.
TEST(DelayLine, MirrorLeavesTheOutputUnchanged)
{
    DelayLine plain(1000, 3.7, 16), mirrored(1000, 3.7, 16, 12.0);
    for (DelayLine* line : {&plain, &mirrored})
    {
        line->setFeedback(-0.7);
        line->setWetLevel(0.5);
    }
    uint32_t seed = 7;
    for (int i = 0; i < 200; ++i)
    {
        seed = seed * 1664525u + 1013904223u;
        const double x = static_cast<double>(seed >> 8) / 16777216.0 - 0.5;
        const double ms = 0.5 + 0.07 * (i % 100);
        plain.setDelayMs(ms);
        mirrored.setDelayMs(ms);
        plain.processSample(x);
        mirrored.processSample(x);
        ASSERT_EQ(plain.lastSample(), mirrored.lastSample()) << "sample " << i;
    }
}
