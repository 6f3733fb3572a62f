#pragma once
// Low-frequency oscillator: reads a tabulated single cycle with linear interpolation and returns a
// unipolar value in 0..1.
#include <cstddef>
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
    void setWaveform(LfoWaveform shape)
    {
        waveform = shape;
        tableOffset = shape == LfoWaveform::Triangle ? static_cast<std::size_t>(tableSize) + 1 : 0;
    }

    // [audio thread] the value at the current phase, then one phase step
    double render()
    {
        const double v = value();
        advance();
        return v;
    }
    // [audio thread] the value render would return now, without the step
    double value() const
    {
        const double* table = activeTable();
        const int32_t i = static_cast<int32_t>(phase);
        const double f = phase - static_cast<double>(i);
        // Entry i + 1 of the last entry is the copy of entry 0, so the read needs no wrap.
        const double v = (1.0 - f) * table[i] + f * table[i + 1];
        return (v + 1.0) * 0.5;
    }
    // [audio thread] the phase step of render alone
    void advance()
    {
        phase += increment;
        if (phase >= cycleLength)
        {
            phase -= cycleLength;
            if (!(phase < cycleLength))
                wrapFar(); // only when a step exceeds a whole cycle, which in-range settings never do
        }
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
    friend class FlangerPair;

    void wrapFar();
    // A phase anywhere (even not finite) brought into 0 .. n.
    static double wrapPhase(double value, double n);
    // The selected waveform's table followed by a copy of its entry 0.
    const double* activeTable() const { return readTables.data() + tableOffset; }

    int32_t tableSize;
    std::vector<double> sineTable;
    std::vector<double> triangleTable;
    // Both tables as render reads them, each with its entry 0 repeated at the end: sine at offset 0,
    // triangle at offset tableSize + 1.
    std::vector<double> readTables;
    std::size_t tableOffset = 0;
    double cycleLength; // tableSize as a double
    double phase = 0.0;
    double increment = 0.0;
    int32_t sampleRate;
    double frequency;
    LfoWaveform waveform = LfoWaveform::Sine;
};
