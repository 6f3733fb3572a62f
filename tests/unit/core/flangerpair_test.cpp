#include "flangerpair.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace
{
struct SideSettings
{
    double rateHz;
    double depth;
    double offsetMs;
    double feedback;
};

struct PairCase
{
    const char* name;
    int32_t sampleRate;
    LfoWaveform waveform;
    SideSettings left;
    SideSettings right;
};

void PrintTo(const PairCase& test, std::ostream* os)
{
    *os << test.name;
}

void configure(FlangerModule& flanger, int32_t sampleRate, LfoWaveform waveform, const SideSettings& side)
{
    flanger.reconfigure(sampleRate, side.rateHz, side.depth, waveform, side.feedback);
    flanger.setOffsetMs(side.offsetMs);
}

std::vector<double> noise(std::size_t n, uint32_t seed)
{
    std::vector<double> v(n);
    for (double& x : v)
    {
        seed = seed * 1664525u + 1013904223u;
        x = static_cast<double>(seed >> 8) / 16777216.0 - 0.5;
    }
    return v;
}

void expectSameState(const FlangerModule& pairSide, const FlangerModule& own, const char* side, int buffer)
{
    EXPECT_EQ(pairSide.lfo().currentPhase(), own.lfo().currentPhase()) << side << " buffer " << buffer;
    EXPECT_EQ(pairSide.delayLine().delayInMs(), own.delayLine().delayInMs()) << side << " buffer " << buffer;
    EXPECT_EQ(pairSide.delayLine().delayInSamples(), own.delayLine().delayInSamples())
        << side << " buffer " << buffer;
    EXPECT_EQ(pairSide.delayLine().readPosition(), own.delayLine().readPosition())
        << side << " buffer " << buffer;
    EXPECT_EQ(pairSide.delayLine().writePosition(), own.delayLine().writePosition())
        << side << " buffer " << buffer;
    EXPECT_EQ(pairSide.lastSample(), own.lastSample()) << side << " buffer " << buffer;
}

class FlangerPairMatchesTwoModules : public ::testing::TestWithParam<PairCase>
{
};

// The pair must give every sample, and leave every piece of state, exactly as each module's own
// processSample does, through holds and releases and setting changes between them.
TEST_P(FlangerPairMatchesTwoModules, SampleForSample)
{
    const PairCase& test = GetParam();
    FlangerModule ownLeft(44100, 1024, 88200), ownRight(44100, 1024, 88200);
    FlangerModule heldLeft(44100, 1024, 88200), heldRight(44100, 1024, 88200);
    for (FlangerModule* f : {&ownLeft, &heldLeft})
        configure(*f, test.sampleRate, test.waveform, test.left);
    for (FlangerModule* f : {&ownRight, &heldRight})
        configure(*f, test.sampleRate, test.waveform, test.right);

    // Loud for most of the run, then silent: the feedback tails.
    const std::size_t total = 6000;
    std::vector<double> inLeft = noise(total, 1), inRight = noise(total, 2);
    std::fill(inLeft.begin() + 4500, inLeft.end(), 0.0);
    std::fill(inRight.begin() + 4500, inRight.end(), 0.0);

    FlangerPair pair;
    const std::size_t bufferFrames = 97;
    int buffer = 0;
    for (std::size_t start = 0; start < total; start += bufferFrames, ++buffer)
    {
        if (buffer == 20)
        {
            // Settings change between buffers, as the core's refresh does it.
            for (FlangerModule* f : {&ownLeft, &heldLeft})
            {
                f->setDepth(test.left.depth * 0.5);
                f->setWaveform(test.waveform == LfoWaveform::Sine ? LfoWaveform::Triangle
                                                                  : LfoWaveform::Sine);
            }
            for (FlangerModule* f : {&ownRight, &heldRight})
            {
                f->setOffsetMs(test.right.offsetMs + 0.25);
                f->setRate(test.right.rateHz * 1.5);
            }
        }
        pair.hold(heldLeft, heldRight);
        const std::size_t end = std::min(total, start + bufferFrames);
        for (std::size_t i = start; i < end; ++i)
        {
            double left = 0.0;
            double right = 0.0;
            pair.process(inLeft[i], inRight[i], left, right);
            ownLeft.processSample(inLeft[i]);
            ownRight.processSample(inRight[i]);
            ASSERT_EQ(left, ownLeft.lastSample()) << "left, sample " << i;
            ASSERT_EQ(right, ownRight.lastSample()) << "right, sample " << i;
        }
        pair.release();
        expectSameState(heldLeft, ownLeft, "left", buffer);
        expectSameState(heldRight, ownRight, "right", buffer);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Settings, FlangerPairMatchesTwoModules,
    ::testing::Values(
        PairCase{"streaming_48k", 48000, LfoWaveform::Sine, {0.5, 0.8, 0.0, 0.6}, {0.4, 0.8, 1.5, -0.6}},
        PairCase{"triangle_44k_high_feedback",
                 44100,
                 LfoWaveform::Triangle,
                 {1.9, 1.0, 5.0, 0.8991},
                 {0.05, 0.1, 0.3, -0.8991}},
        // 0.1 ms at 8 kHz is under one sample: the input itself is read (on the left always, on the
        // right at the bottom of its sweep).
        PairCase{
            "delay_under_one_sample_8k", 8000, LfoWaveform::Sine, {0.7, 0.0, 0.0, 0.5}, {1.3, 0.9, 0.0, 0.2}},
        // An offset of -0.1 ms with depth 0 asks for no delay at all.
        PairCase{
            "no_delay_at_all", 48000, LfoWaveform::Triangle, {0.3, 0.0, -0.1, 0.7}, {0.3, 0.5, 2.0, 0.7}},
        // 50 kHz at 48 kHz steps more than a whole table per sample.
        PairCase{"step_longer_than_a_cycle",
                 48000,
                 LfoWaveform::Sine,
                 {50000.0, 0.5, 0.0, 0.0},
                 {0.18, 0.5, 0.0, 0.0}},
        // The longest delay the core asks for, read from the mirrored entries in front of the line.
        PairCase{
            "longest_delay_192k", 192000, LfoWaveform::Triangle, {2.0, 1.0, 5.0, 0.9}, {1.7, 1.0, 5.0, -0.9}},
        // A two-second line of 4000 entries wraps during the run: the newest entries must reach the
        // mirror at the line's end.
        PairCase{"line_wraps_2k", 2000, LfoWaveform::Sine, {1.9, 1.0, 5.0, 0.85}, {0.3, 0.7, 4.5, -0.85}},
        // 30 ms reaches beyond the mirrored entries: the modules run on their own.
        PairCase{"delay_beyond_the_mirror",
                 48000,
                 LfoWaveform::Sine,
                 {0.5, 1.0, 30.0, 0.6},
                 {0.4, 0.8, 1.5, -0.6}}),
    [](const ::testing::TestParamInfo<PairCase>& param) { return std::string(param.param.name); });
} // namespace

#ifdef BRINDLE_FLANGER_PAIR_SSE2
// The core's longest settings (depth 1, the largest offset) stay on the pair's shortest path at every
// usual rate: the mirrored entries cover them. Anything longer leaves it.
TEST(FlangerPair, LongestSettingsStayOnTheShortestPath)
{
    for (int32_t rate : {44100, 48000, 96000, 192000})
    {
        FlangerModule left(rate, 1024, 2 * rate), right(rate, 1024, 2 * rate);
        for (FlangerModule* f : {&left, &right})
        {
            f->reconfigure(rate, 2.0, 1.0, LfoWaveform::Sine, 0.9);
            f->setOffsetMs(FlangerModule::kMaxOffsetMs);
        }
        FlangerPair pair;
        pair.hold(left, right);
        EXPECT_FALSE(pair.edgeCasesPossible()) << rate << " Hz";
        pair.release();

        right.setOffsetMs(FlangerModule::kMaxOffsetMs + 1.0);
        pair.hold(left, right);
        EXPECT_TRUE(pair.edgeCasesPossible()) << rate << " Hz";
        pair.release();
    }
}
#endif
