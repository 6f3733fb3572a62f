// The flanger as a listener hears it. With depth 0 the delay stays at a whole number of samples tau,
// and each side of the plug-in is a comb filter: y = x/2 + d/2, where d is the line's output and
// x + g d is written into the line. Its response
//     H(z) = (1 + (1 - g) z^-tau) / (2 (1 - g z^-tau))
// has peaks of (2 - g) / (2 (1 - g)) at f = k / tau and dips of |g| / (2 (1 + g)) at f = (k + 1/2) / tau
// (f in cycles per sample): at +90 % feedback +14.7 dB peaks and -12.5 dB dips, at -90 % the other
// way round. The test plays sines at those frequencies through the core and compares
// the steady-state gain in dB.
#include "coreharness.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <cstddef>
#include <vector>

namespace
{
constexpr double kPi = 3.14159265358979323846;
// At 40 kHz every 0.1 ms is 4 samples: the sweep's fixed 0.1 ms plus the wet delay is a whole number.
constexpr double kSampleRate = 40000.0;
constexpr float kAmplitude = 0.5f;

struct CombSetting
{
    double wetDelayMs;
    std::size_t tau; // samples
};

double toDb(double gain)
{
    return 20.0 * std::log10(gain);
}

double closedFormGain(double g, double cyclesPerSample, std::size_t tau)
{
    const std::complex<double> zTau =
        std::polar(1.0, -2.0 * kPi * cyclesPerSample * static_cast<double>(tau));
    return std::abs((1.0 + (1.0 - g) * zTau) / (2.0 * (1.0 - g * zTau)));
}

// Amplitude of the component at f in a window that holds a whole number of its periods.
double amplitudeAt(const std::vector<float>& signal, std::size_t start, std::size_t length,
                   double cyclesPerSample)
{
    std::complex<double> sum = 0.0;
    for (std::size_t n = 0; n < length; ++n)
        sum += static_cast<double>(signal[start + n]) *
               std::polar(1.0, -2.0 * kPi * cyclesPerSample * static_cast<double>(n));
    return 2.0 * std::abs(sum) / static_cast<double>(length);
}

// Gain of the left and the right output for a sine at f, both sides set alike.
std::vector<double> measuredGains(const CombSetting& comb, double feedbackPercent, double cyclesPerSample)
{
    CoreHarness h;
    h.set(controlID::m_uOffOn, 1);
    h.set(controlID::m_dDepth, 0.0);
    h.set(controlID::m_dDepthR, 0.0);
    h.set(controlID::m_dWetDelay, comb.wetDelayMs);
    h.set(controlID::m_dWetDelayR, comb.wetDelayMs);
    h.set(controlID::m_dFeedback, feedbackPercent);
    h.set(controlID::m_dFeedbackR, feedbackPercent);
    h.refresh();
    EXPECT_TRUE(h.core.resetForRate(ResetRequest{kSampleRate, 32}));

    // With |g| up to 0.9 the transient falls below 1e-6 within 150 passes through the line; the
    // measuring window then spans whole periods of every frequency of the form (k + 1/2) / tau.
    const std::size_t settle = 150 * comb.tau;
    const std::size_t window = 2 * comb.tau * ((4096 + 2 * comb.tau - 1) / (2 * comb.tau));
    std::vector<float> input(settle + window);
    for (std::size_t n = 0; n < input.size(); ++n)
        input[n] =
            kAmplitude * static_cast<float>(std::sin(2.0 * kPi * cyclesPerSample * static_cast<double>(n)));

    const auto out = h.renderInBlocks(input);
    return {amplitudeAt(out[0], settle, window, cyclesPerSample) / kAmplitude,
            amplitudeAt(out[1], settle, window, cyclesPerSample) / kAmplitude};
}
} // namespace

TEST(CombFilterResponse, PeaksAndDipsMatchTheClosedForm)
{
    const CombSetting combs[] = {{0.1, 8}, {0.5, 24}, {1.0, 44}};
    const double feedbackPercents[] = {-90.0, -45.0, 0.0, 45.0, 90.0};
    // k / tau and (k + 1/2) / tau for k = 0, 1 (k = 0 of the peaks is DC, which a sine cannot probe).
    const double peakOrDipIndex[] = {0.5, 1.0, 1.5, 2.0};
    constexpr double kToleranceDb = 0.01;
    // Without feedback the dips are exact cancellations; only rounding remains.
    constexpr double kCancellationDb = -90.0;

    for (const CombSetting& comb : combs)
        for (double percent : feedbackPercents)
            for (double index : peakOrDipIndex)
            {
                const double g = percent / 100.1; // the core's feedback gain; +-90 % is +-0.8991
                const double f = index / static_cast<double>(comb.tau);
                const double expected = closedFormGain(g, f, comb.tau);
                const std::vector<double> gains = measuredGains(comb, percent, f);
                for (std::size_t side = 0; side < 2; ++side)
                {
                    const double measuredDb = toDb(gains[side]);
                    const char* sideName = side == 0 ? "left" : "right";
                    if (expected < 1e-9)
                    {
                        EXPECT_LT(measuredDb, kCancellationDb)
                            << sideName << ": tau " << comb.tau << ", dip at " << index << " / tau";
                        continue;
                    }
                    EXPECT_NEAR(measuredDb, toDb(expected), kToleranceDb)
                        << sideName << ": tau " << comb.tau << ", feedback " << percent << " %, f = " << index
                        << " / tau";
                }
            }
}
