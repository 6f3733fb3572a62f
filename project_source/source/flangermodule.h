#pragma once
// One channel's flanger: an LFO sweeps the delay of a delay line between 0.1 ms and 7.0 ms (scaled by
// the depth, shifted by an offset); the output is half dry, half delayed.
#include "delayline.h"
#include "lfooscillator.h"

#include <cstdint>

class FlangerModule final
{
  public:
    static constexpr double kMinDelayMs = 0.1;
    static constexpr double kMaxDelayMs = 7.0;
    static constexpr double kWetLevel = 0.5;
    static constexpr double kSweepMs = kMaxDelayMs - kMinDelayMs; // the double 7.0 - 0.1
    // The largest offset the core hands on, and so the longest delay a flanger reads with depth 1.
    static constexpr double kMaxOffsetMs = 5.0;
    static constexpr double kMaxReadMs = kMaxDelayMs + kMaxOffsetMs;

    FlangerModule(int32_t sampleRate, int32_t tableSize, int32_t bufferLength);

    // [main thread] full set-up for streaming; always empties the delay line
    void reconfigure(int32_t newSampleRate, double rateHz, double newDepth, LfoWaveform waveform,
                     double newFeedback);
    // [audio thread] take effect from the next sample
    void setRate(double hz) { oscillator.setFrequency(hz); }
    void setDepth(double value)
    {
        depth = value;
        prepareDelay();
    }
    void setFeedback(double gain)
    {
        feedback = gain;
        delay.setFeedback(gain);
    }
    void setWaveform(LfoWaveform waveform)
    {
        oscillator.setWaveform(waveform);
        prepareDelay();
    }
    void setOffsetMs(double ms)
    {
        offsetMs = ms;
        prepareDelay();
    }

    // [audio thread] one sample; read the result with lastSample()
    void processSample(double input)
    {
        delay.setDelayMs(nextDelayMs);
        oscillator.advance();
        delay.processSample(input);
        last = delay.lastSample();
        prepareDelay();
    }
    double lastSample() const { return last; }

    int32_t rate() const { return sampleRate; }
    int32_t length() const { return bufferLength; }
    double depthValue() const { return depth; }
    double feedbackGain() const { return feedback; }
    double offset() const { return offsetMs; }
    const LfoOscillator& lfo() const { return oscillator; }
    const DelayLine& delayLine() const { return delay; }

  private:
    friend class FlangerPair;

    // The next sample's delay, from the oscillator's value at its current phase. It is worked out
    // one sample ahead (and again whenever a setting it depends on changes), so a sample does not
    // wait for the oscillator before it can read the delay line.
    void prepareDelay() { nextDelayMs = delayForSweep(oscillator.value()); }
    double delayForSweep(double v) const { return (depth * v) * kSweepMs + (kMinDelayMs + offsetMs); }

    int32_t sampleRate;
    int32_t bufferLength;
    int32_t tableSize;
    double depth = 0.5;
    double feedback = 0.0;
    double offsetMs = 0.0;
    double last = 0.0;
    double nextDelayMs = 0.0;
    LfoOscillator oscillator;
    DelayLine delay;
};
