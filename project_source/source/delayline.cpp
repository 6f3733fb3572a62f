#include "delayline.h"

#include <algorithm>
#include <cstddef>

DelayLine::DelayLine(int32_t rate, double ms, int32_t length)
    : delayMs(ms), sampleRate(rate), samplesPerMs(static_cast<double>(rate) * 0.001),
      buffer(2 * static_cast<std::size_t>(std::max<int32_t>(length, 0)), 0.0), bufferLength(length)
{
    computeDelaySamples();
    placeReadIndex();
}

void DelayLine::setSampleRate(int32_t hz)
{
    sampleRate = hz;
    samplesPerMs = static_cast<double>(hz) * 0.001;
    std::fill(buffer.begin(), buffer.end(), 0.0);
    writeIndex = 0;
    computeDelaySamples();
    placeReadIndex();
}

void DelayLine::resize(int32_t length)
{
    // A fresh vector rather than resize(): the old storage is released, not kept as capacity.
    std::vector<double>(2 * static_cast<std::size_t>(std::max<int32_t>(length, 0)), 0.0).swap(buffer);
    bufferLength = length;
    writeIndex = 0;
    computeDelaySamples();
    placeReadIndex();
}

void DelayLine::clear()
{
    std::fill(buffer.begin(), buffer.end(), 0.0);
    writeIndex = 0;
    placeReadIndex();
}
