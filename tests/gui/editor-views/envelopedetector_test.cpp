/*
 * Tests an envelope follower stepped once per editor redraw. setup takes the step rate, attack and
 * release times in milliseconds, an analogue or digital time-constant choice, a detection mode and
 * a dB-scale flag. step folds one input into the envelope and returns a display value from 0 to 1.
 * The tests check the coefficients, the step response, the output mapping in each mode, that bad
 * input stays finite, and that tiny envelopes flush to zero.
 */
#include "envelopedetector.h"
#include <cmath>
#include <gtest/gtest.h>
#include <vector>

namespace
{

TEST(EnvelopeDetector, EditorRateCoefficients)
{
    // The factory's set-up: 20 steps per second, analogue time constants, 10 ms attack, 500 ms release.
    EnvelopeDetector d;
    d.setup(20.f, 10.f, 500.f, true, EnvelopeDetector::kPeak, false);
    EXPECT_NEAR(d.attackCoefficient(), 0.00666f, 1e-5f);
    EXPECT_NEAR(d.releaseCoefficient(), 0.9046f, 1e-4f);
    EXPECT_EQ(d.envelope(), 0.f);

    EnvelopeDetector digital;
    digital.setup(20.f, 500.f, 500.f, false, EnvelopeDetector::kPeak, false);
    // At 20 steps a second, 500 ms is 10 steps; exp(ln 0.01 / 10) ≈ 0.631 per step, so after those
    // 10 steps the digital release is down to 1 % of where it started.
    EXPECT_NEAR(digital.releaseCoefficient(), std::exp(-4605.17f / 10000.f), 1e-6f) << "falls to 1 %";
}

TEST(EnvelopeDetector, StepUpAndReleasePeak)
{
    EnvelopeDetector d;
    d.setup(20.f, 10.f, 500.f, true, EnvelopeDetector::kPeak, false);
    // From 0 with attack coefficient 0.00666 the envelope becomes (0 − 1) × 0.00666 + 1 ≈ 0.993.
    EXPECT_NEAR(d.step(1.f), 0.993f, 1e-3f) << "one redraw after a step to full scale";
    d.step(1.f);
    const float held = d.envelope();
    EXPECT_NEAR(d.step(0.f), held * 0.9046f, 1e-4f) << "release follows the release coefficient";
    const float before = d.envelope();
    // The input −0.5 counts as its magnitude 0.5, so the envelope moves toward 0.5 by the release
    // coefficient.
    EXPECT_NEAR(d.step(-0.5f), (before - 0.5f) * 0.9046f + 0.5f, 1e-4f) << "the magnitude counts";
}

struct OutputCase
{
    const char* what;
    int32_t mode;
    bool logOutput;
    float input;
    float expected;
};

class DetectorOutput : public ::testing::TestWithParam<OutputCase>
{
};

// With no attack time the envelope takes the input at once, so the output mapping shows directly.
TEST_P(DetectorOutput, MapsTheEnvelopeToTheDisplay)
{
    const OutputCase& c = GetParam();
    EnvelopeDetector d;
    d.setup(20.f, 0.f, 500.f, true, c.mode, c.logOutput);
    EXPECT_NEAR(d.step(c.input), c.expected, 1e-5f) << c.what;
}

// On the dB scale −60 dB shows 0 and 0 dB shows 1, linear in between: 0.1 is −20 dB, so (−20 + 60)
// / 60 = 2/3. Mean square squares the input first (0.1 becomes 0.01, −40 dB, 1/3), and root mean
// square takes the root again, so it reads like peak.
INSTANTIATE_TEST_SUITE_P(
    Outputs, DetectorOutput,
    ::testing::Values(OutputCase{"-60 dB shows 0", EnvelopeDetector::kPeak, true, 0.001f, 0.f},
                      OutputCase{"-20 dB shows 2/3", EnvelopeDetector::kPeak, true, 0.1f, 2.f / 3.f},
                      OutputCase{"0 dB shows 1", EnvelopeDetector::kPeak, true, 1.f, 1.f},
                      OutputCase{"below -60 dB clamps to 0", EnvelopeDetector::kPeak, true, 1e-5f, 0.f},
                      OutputCase{"silence on the dB scale", EnvelopeDetector::kPeak, true, 0.f, 0.f},
                      OutputCase{"linear peak", EnvelopeDetector::kPeak, false, 0.4f, 0.4f},
                      OutputCase{"mean square", EnvelopeDetector::kMeanSquare, false, 0.5f, 0.25f},
                      OutputCase{"mean square in dB", EnvelopeDetector::kMeanSquare, true, 0.1f, 1.f / 3.f},
                      OutputCase{"rms linear shows the root", EnvelopeDetector::kRootMeanSquare, false, 0.5f,
                                 0.5f},
                      OutputCase{"rms in dB", EnvelopeDetector::kRootMeanSquare, true, 0.1f, 2.f / 3.f},
                      OutputCase{"above full scale clamps", EnvelopeDetector::kPeak, false, 3.f, 1.f}));

TEST(EnvelopeDetector, BadInputAndBadTimesStayFinite)
{
    EnvelopeDetector d;
    d.setup(20.f, 10.f, 500.f, true, EnvelopeDetector::kPeak, true);
    d.step(1.f);
    EXPECT_TRUE(std::isfinite(d.step(NAN)));
    EXPECT_TRUE(std::isfinite(d.step(INFINITY)));
    EXPECT_LE(d.envelope(), 1.f);

    EnvelopeDetector badTimes;
    // A zero rate and zero or negative times give zero coefficients, so the envelope takes each
    // input at once and step(0.5) returns 0.5.
    badTimes.setup(0.f, -5.f, 0.f, false, EnvelopeDetector::kPeak, false);
    EXPECT_EQ(badTimes.attackCoefficient(), 0.f);
    EXPECT_EQ(badTimes.releaseCoefficient(), 0.f);
    EXPECT_EQ(badTimes.step(0.5f), 0.5f);
}

TEST(EnvelopeDetector, FlushesSubnormalEnvelopes)
{
    EnvelopeDetector d;
    d.setup(20.f, 0.f, 500.f, false, EnvelopeDetector::kPeak, false);
    // With no attack the envelope jumps to 1e-30; the release steps must bring it to exactly 0
    // within 40 steps rather than leave it lingering as a subnormal.
    d.step(1e-30f);
    for (int i = 0; i < 40 && d.envelope() != 0.f; ++i)
        d.step(0.f);
    EXPECT_EQ(d.envelope(), 0.f);
    EXPECT_FALSE(std::fpclassify(d.envelope()) == FP_SUBNORMAL);
}

} // namespace
