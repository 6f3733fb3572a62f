#pragma once
// Fractional delay with linear interpolation, feedback of the delayed signal and a wet/dry mix.
#include <cstddef>
#include <cstdint>
#include <vector>

class DelayLine final
{
  public:
    DelayLine(int32_t sampleRate, double delayMs, int32_t bufferLength);

    // [audio thread] keeps the buffer; only moves the read position
    void setDelayMs(double ms)
    {
        delayMs = ms;
        computeDelaySamples();
        placeReadIndex();
    }
    // [audio thread] one sample in; read the result with lastSample()
    void processSample(double input)
    {
        double y = buffer[static_cast<std::size_t>(readIndex)];
        if (readIndex == writeIndex && delaySamples < 1.0)
            y = input; // shorter than one sample: the newest sample is the input itself
        int32_t previous = readIndex - 1;
        if (previous < 0)
            previous = bufferLength - 1;
        const double fraction = delaySamples - static_cast<double>(static_cast<int32_t>(delaySamples));
        double delayed = fraction * buffer[static_cast<std::size_t>(previous)] + (1.0 - fraction) * y;
        if (delaySamples == 0.0)
            delayed = input;
        const double written = input + feedback * delayed;
        buffer[static_cast<std::size_t>(writeIndex)] = written;
        buffer[static_cast<std::size_t>(writeIndex + bufferLength)] = written;
        if (++writeIndex >= bufferLength)
            writeIndex = 0;
        if (++readIndex >= bufferLength)
            readIndex = 0;
        last = (1.0 - wetLevel) * input + wetLevel * delayed;
    }
    double lastSample() const { return last; }
    void setFeedback(double gain) { feedback = gain; }
    void setWetLevel(double level) { wetLevel = level; }

    // [main thread] these empty the buffer and restart writing at index 0
    void setSampleRate(int32_t hz);
    void resize(int32_t length);
    void clear();

    double delayInMs() const { return delayMs; }
    double delayInSamples() const { return delaySamples; }
    double feedbackGain() const { return feedback; }
    double wet() const { return wetLevel; }
    int32_t rate() const { return sampleRate; }
    int32_t length() const { return bufferLength; }
    int32_t readPosition() const { return readIndex; }
    int32_t writePosition() const { return writeIndex; }

  private:
    friend class FlangerPair;

    // samplesPerMs holds sampleRate × 0.001, the first product of sampleRate × 0.001 × delayMs, so
    // the result is rounded exactly as that expression is.
    void computeDelaySamples() { delaySamples = samplesPerMs * delayMs; }
    void placeReadIndex()
    {
        readIndex = writeIndex - static_cast<int32_t>(delaySamples);
        if (readIndex < 0)
            readIndex += bufferLength;
    }

    double delayMs;
    double delaySamples = 0.0;
    double feedback = 0.0;
    double wetLevel = 0.0;
    int32_t sampleRate;
    double samplesPerMs;
    // Two copies of the circular buffer, one after the other: entry i + bufferLength always equals
    // entry i, so a reader that starts up to bufferLength entries behind the write index (FlangerPair)
    // needs no wrap test for it or for the entry before it.
    std::vector<double> buffer;
    int32_t readIndex = 0;
    int32_t writeIndex = 0;
    int32_t bufferLength;
    double last = 0.0;
};
