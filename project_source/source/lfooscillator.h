#pragma once
// Low-frequency oscillator: reads a tabulated single cycle with linear interpolation and returns a
// unipolar value in 0..1.
#include <cstdint>
#include <vector>

enum class LfoWaveform
{
    Sine,
    Triangle
};

class LfoOscillator final
{
  public:
    LfoOscillator(int32_t tableSize, int32_t sampleRate, double frequency);

    // [audio thread] none of these resets the phase
    void setFrequency(double hz);
    void setSampleRate(int32_t hz) { sampleRate = hz; }
    void setWaveform(LfoWaveform shape) { waveform = shape; }

    // [audio thread] the value at the current phase, then one phase step
    double render()
    {
        const double* table = waveform == LfoWaveform::Triangle ? triangleTable.data() : sineTable.data();
        const int32_t i = static_cast<int32_t>(phase);
        const int32_t j = i + 1 <= tableSize - 1 ? i + 1 : 0;
        const double f = phase - static_cast<double>(i);
        const double v = (1.0 - f) * table[i] + f * table[j];
        phase += increment;
        if (phase >= static_cast<double>(tableSize))
        {
            phase -= static_cast<double>(tableSize);
            if (!(phase < static_cast<double>(tableSize)))
                wrapFar(); // only when a step exceeds a whole cycle, which in-range settings never do
        }
        return (v + 1.0) * 0.5;
    }

    int32_t size() const { return tableSize; }
    double currentPhase() const { return phase; }
    void setPhase(double value);
    double phaseIncrement() const { return increment; }
    double currentFrequency() const { return frequency; }
    int32_t rate() const { return sampleRate; }
    LfoWaveform currentWaveform() const { return waveform; }
    const std::vector<double>& sine() const { return sineTable; }
    const std::vector<double>& triangle() const { return triangleTable; }

  private:
    void wrapFar();

    int32_t tableSize;
    std::vector<double> sineTable;
    std::vector<double> triangleTable;
    double phase = 0.0;
    double increment = 0.0;
    int32_t sampleRate;
    double frequency;
    LfoWaveform waveform = LfoWaveform::Sine;
};
