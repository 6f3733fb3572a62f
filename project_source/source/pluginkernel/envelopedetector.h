#pragma once
// The level detector a meter view runs once per redraw: attack/release smoothing of the peak, the
// mean square or the root mean square, shown linearly or on a -60..0 dB scale.
#include <cstdint>

class EnvelopeDetector
{
  public:
    enum DetectMode : int32_t
    {
        kPeak = 0,
        kMeanSquare = 1,
        kRootMeanSquare = 2
    };

    // [main thread] `rate` is the number of steps per second (the meter's redraws). An analogue
    // time constant is the time to fall to 36.7 %, otherwise to 1 %. The envelope restarts at 0.
    void setup(float rate, float attackMs, float releaseMs, bool analogTimeConstant, int32_t mode,
               bool logOutput);

    // [main thread] one step with input `x`; returns the value to display, 0..1.
    float step(float x);

    float envelope() const { return envelopeValue; }
    float attackCoefficient() const { return attackCoeff; }
    float releaseCoefficient() const { return releaseCoeff; }

  private:
    float attackCoeff = 0.f;
    float releaseCoeff = 0.f;
    float attackTimeMs = 0.f;
    float releaseTimeMs = 0.f;
    float updateRate = 44100.f;
    float envelopeValue = 0.f;
    bool analogTimeConstant = false;
    bool logOutput = false;
    int32_t detectMode = kPeak;
};
