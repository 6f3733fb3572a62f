/*
 * Tests LfoOscillator, which steps a phase through a one-cycle sine or triangle table and maps the
 * interpolated table value from -1..1 into 0..1. Tests build it from a table size, sample rate and
 * frequency. They move it with render, setPhase and the setters, then read back currentPhase and
 * phaseIncrement.
 */
#include "lfooscillator.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(LfoOscillator, FirstValueIsMidRangeForBothWaveforms)
{
    for (LfoWaveform shape : {LfoWaveform::Sine, LfoWaveform::Triangle})
    {
        LfoOscillator lfo(1024, 44100, 0.18);
        lfo.setWaveform(shape);
        // Phase 0 reads table entry 0, which holds 0, and (0 + 1) × 0.5 gives 0.5.
        EXPECT_DOUBLE_EQ(lfo.render(), 0.5);
        // The first render already advanced the phase, so this call reads past entry 0, where both
        // tables rise.
        EXPECT_GT(lfo.render(), 0.5) << "both waveforms start ascending";
    }
}

TEST(LfoOscillator, TablesHoldOneCycleStartingAtZeroAndRising)
{
    LfoOscillator lfo(1024, 44100, 0.18);
    const auto& sine = lfo.sine();
    const auto& tri = lfo.triangle();
    ASSERT_EQ(sine.size(), 1024u);
    ASSERT_EQ(tri.size(), 1024u);
    EXPECT_EQ(sine[0], 0.0);
    EXPECT_EQ(sine[256], 1.0);
    EXPECT_NEAR(sine[512], 0.0, 1e-15);
    EXPECT_EQ(sine[768], -1.0);
    EXPECT_EQ(tri[0], 0.0);
    // The triangle rises by 1/256 per entry, so entry 128 holds 0.5 and entry 1023 sits one step
    // below zero.
    EXPECT_EQ(tri[128], 0.5);
    EXPECT_EQ(tri[256], 1.0);
    EXPECT_EQ(tri[512], 0.0);
    EXPECT_EQ(tri[768], -1.0);
    EXPECT_EQ(tri[1023], -1.0 / 256.0);
}

TEST(LfoOscillator, IncrementAndCycleLengthFollowFrequencyAndRate)
{
    LfoOscillator lfo(1024, 44100, 0.18);
    // 1024 × 0.18 / 44100 ≈ 0.0041795918 table entries per sample.
    EXPECT_NEAR(lfo.phaseIncrement(), 0.0041795918, 1e-10);
    // One cycle at 0.18 Hz and 44100 Hz is 245000 samples: the phase comes back to its start.
    for (int i = 0; i < 245000; ++i)
        lfo.render();
    const double phase = lfo.currentPhase();
    // Accumulated rounding can leave the phase just below 1024 instead of at 0, so both ends count
    // as a full cycle.
    EXPECT_TRUE(phase < 1e-6 || phase > 1024.0 - 1e-6) << phase;
}

TEST(LfoOscillator, ValuesAtQuarterPhases)
{
    struct Case
    {
        LfoWaveform shape;
        double phase;
        double expected;
    };
    // Entry 768 holds -1, which maps to 0, and the triangle's 0.5 at entry 128 maps to 0.75.
    const Case cases[] = {
        {LfoWaveform::Sine, 256.0, 1.0},      {LfoWaveform::Sine, 768.0, 0.0},
        {LfoWaveform::Triangle, 256.0, 1.0},  {LfoWaveform::Triangle, 768.0, 0.0},
        {LfoWaveform::Triangle, 128.0, 0.75},
    };
    for (const Case& c : cases)
    {
        LfoOscillator lfo(1024, 44100, 0.18);
        lfo.setWaveform(c.shape);
        lfo.setPhase(c.phase);
        EXPECT_DOUBLE_EQ(lfo.render(), c.expected) << "phase " << c.phase;
    }
}

TEST(LfoOscillator, LastEntryInterpolatesTowardsEntryZero)
{
    LfoOscillator lfo(1024, 44100, 0.18);
    lfo.setPhase(1023.5);
    // Phase 1023.5 lies halfway between entry 1023 and entry 0, because the last interval wraps
    // round to the table's start.
    const double v = 0.5 * std::sin(1023.0 / 1024.0 * 6.283185307179586) + 0.5 * 0.0;
    EXPECT_DOUBLE_EQ(lfo.render(), (v + 1.0) * 0.5);
}

TEST(LfoOscillator, StepReachingTableSizeWrapsToZero)
{
    // 1024 * f / 1000 = 0.5 with f = 125/256, exact in binary.
    LfoOscillator lfo(1024, 1000, 0.48828125);
    ASSERT_EQ(lfo.phaseIncrement(), 0.5);
    // 1023.5 + 0.5 lands exactly on 1024, which must wrap to 0 rather than stay at the table's
    // end.
    lfo.setPhase(1023.5);
    lfo.render();
    EXPECT_EQ(lfo.currentPhase(), 0.0);
}

TEST(LfoOscillator, ChangesNeverResetThePhase)
{
    LfoOscillator lfo(1024, 44100, 0.18);
    for (int i = 0; i < 1000; ++i)
        lfo.render();
    const double phase = lfo.currentPhase();
    lfo.setWaveform(LfoWaveform::Triangle);
    lfo.setFrequency(1.5);
    lfo.setSampleRate(48000);
    EXPECT_EQ(lfo.currentPhase(), phase);
    // The new rate takes effect at the next setFrequency only.
    EXPECT_DOUBLE_EQ(lfo.phaseIncrement(), 1024.0 * 1.5 / 44100.0);
    lfo.setFrequency(1.5);
    EXPECT_DOUBLE_EQ(lfo.phaseIncrement(), 1024.0 * 1.5 / 48000.0);
}

TEST(LfoOscillator, StepsLongerThanACycleStayInsideTheTable)
{
    // Out of contract (frequency far above the sample rate), but it must not read outside the table.
    LfoOscillator lfo(1024, 1, 2.0);
    for (int i = 0; i < 10; ++i)
    {
        const double v = lfo.render();
        EXPECT_GE(v, 0.0);
        EXPECT_LE(v, 1.0);
        EXPECT_GE(lfo.currentPhase(), 0.0);
        EXPECT_LT(lfo.currentPhase(), 1024.0);
    }
}
