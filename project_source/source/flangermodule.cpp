/*
 * Builds one channel's flanger and re-sets it for streaming: the delay line's mirror covers the
 * longest read, kMaxReadMs, and reconfigure always empties the line before preparing the next
 * sample's delay.
 */
#include "flangermodule.h"

FlangerModule::FlangerModule(int32_t rate, int32_t size, int32_t length)
    : sampleRate(rate), bufferLength(length), tableSize(size), oscillator(size, rate, 0.18),
      delay(rate, 0.0, length, kMaxReadMs)
{
    delay.setWetLevel(kWetLevel);
    delay.setFeedback(0.0);
    // Without this, the first sample would read with nextDelayMs at 0.0.
    prepareDelay();
}

void FlangerModule::reconfigure(int32_t newSampleRate, double rateHz, double newDepth, LfoWaveform waveform,
                                double newFeedback)
{
    if (newSampleRate != sampleRate)
    {
        sampleRate = newSampleRate;
        // A two-second line at the new rate, e.g. 48000 Hz gives 96000 entries.
        bufferLength = 2 * newSampleRate;
        delay.setSampleRate(newSampleRate);
        delay.resize(bufferLength);
        oscillator.setSampleRate(newSampleRate);
    }
    oscillator.setFrequency(rateHz);
    depth = newDepth;
    oscillator.setWaveform(waveform);
    feedback = newFeedback;
    delay.setFeedback(newFeedback);
    delay.setWetLevel(kWetLevel);
    delay.clear();
    // Depth, waveform and rate have changed, so the prepared delay is worked out again.
    prepareDelay();
}
