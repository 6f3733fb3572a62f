#include "envelopedetector.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace
{
// 1000 × ln(0.367) and 1000 × ln(0.01): fall to 36.7 % or to 1 % within the given milliseconds.
constexpr float kAnalogTimeConstant = -1002.3934f;
constexpr float kDigitalTimeConstant = -4605.17f;

// A time of zero (or a nonsensical negative one) means no smoothing rather than a division by
// zero or a coefficient above 1 that would make the envelope grow without bound.
float coefficient(float k, float rate, float ms)
{
    const float denominator = rate * ms;
    if (!(denominator > 0.f))
        return 0.f;
    return std::exp(k / denominator);
}
} // namespace

void EnvelopeDetector::setup(float rate, float attackMs, float releaseMs, bool analog, int32_t mode, bool log)
{
    detectMode = mode;
    updateRate = rate;
    logOutput = log;
    attackTimeMs = attackMs;
    analogTimeConstant = analog;
    envelopeValue = 0.f;
    const float k = analog ? kAnalogTimeConstant : kDigitalTimeConstant;
    attackCoeff = coefficient(k, updateRate, attackTimeMs);
    releaseTimeMs = releaseMs;
    releaseCoeff = coefficient(k, updateRate, releaseTimeMs);
    envelopeValue = 0.f;
}

float EnvelopeDetector::step(float x)
{
    // A non-finite input would stick in the envelope for good; it reads as silence.
    if (!std::isfinite(x))
        x = 0.f;
    x = std::fabs(x);
    if (detectMode == kMeanSquare || detectMode == kRootMeanSquare)
        x = x * x;
    const float coeff = x > envelopeValue ? attackCoeff : releaseCoeff;
    float e = (envelopeValue - x) * coeff + x;
    if (e > 0.f && e < FLT_MIN)
        e = 0.f;
    e = std::clamp(e, 0.f, 1.f);
    envelopeValue = e;

    if (logOutput)
    {
        const float r = detectMode == kRootMeanSquare ? std::sqrt(e) : e;
        if (r <= 0.f)
            return 0.f;
        const float db = std::max(-60.f, 20.f * std::log10(r));
        return (db + 60.f) * 0.016666668f;
    }
    // A root-mean-square meter shows the root of the mean square it keeps, on the linear scale as on
    // the dB scale, so both show the same level.
    return detectMode == kRootMeanSquare ? std::sqrt(e) : e;
}
