#pragma once
// Fractional delay with linear interpolation, feedback of the delayed signal and a wet/dry mix.
#include <cstddef>
#include <cstdint>
#include <vector>

class DelayLine final
{
  public:
    // mirroredMs: the longest delay a wrap-free reader (FlangerPair) asks for; that many of the newest
    // entries, and two more, are kept a second time in front of the line (0: none).
    DelayLine(int32_t sampleRate, double delayMs, int32_t bufferLength, double mirroredMs = 0.0);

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
        double y = at(readIndex);
        if (readIndex == writeIndex && delaySamples < 1.0)
            y = input; // shorter than one sample: the newest sample is the input itself
        int32_t previous = readIndex - 1;
        if (previous < 0)
            previous = bufferLength - 1;
        const double fraction = delaySamples - static_cast<double>(static_cast<int32_t>(delaySamples));
        double delayed = fraction * at(previous) + (1.0 - fraction) * y;
        if (delaySamples == 0.0)
            delayed = input;
        const double written = input + feedback * delayed;
        buffer[static_cast<std::size_t>(mirrored + writeIndex)] = written;
        if (writeIndex >= bufferLength - mirrored)
            buffer[static_cast<std::size_t>(writeIndex - (bufferLength - mirrored))] = written;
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
    // how many of the newest entries are kept twice
    int32_t mirroredLength() const { return mirrored; }
    double mirroredMs() const { return mirrorReachMs; }
    std::size_t storageBytes() const { return buffer.capacity() * sizeof(double); }

  private:
    friend class FlangerPair;

    double at(int32_t index) const { return buffer[static_cast<std::size_t>(mirrored + index)]; }
    // Sizes the mirror for the current rate and length and empties the storage, reallocating it only
    // when its size changes.
    void allocate();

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
    double mirrorReachMs;
    // The circular buffer's entry i lives at buffer[mirrored + i]; in front of it, buffer[j] for
    // j < mirrored repeats entry bufferLength - mirrored + j. So a reader that starts up to
    // mirrored - 1 entries behind the write index (FlangerPair) needs no wrap test for it or for the
    // entry before it, while the line costs only a few milliseconds more than its own length.
    std::vector<double> buffer;
    int32_t mirrored = 0;
    int32_t readIndex = 0;
    int32_t writeIndex = 0;
    int32_t bufferLength;
    double last = 0.0;
};
