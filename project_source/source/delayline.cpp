#include "delayline.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

DelayLine::DelayLine(int32_t rate, double ms, int32_t length, double mirroredMs)
    : delayMs(ms), sampleRate(rate), samplesPerMs(static_cast<double>(rate) * 0.001),
      mirrorReachMs(mirroredMs), bufferLength(length)
{
    allocate();
    computeDelaySamples();
    placeReadIndex();
}

void DelayLine::allocate()
{
    const int32_t length = std::max<int32_t>(bufferLength, 0);
    // A read trunc(delay) entries back plus its interpolation partner one further, and one entry for
    // the rounding of the delay; never more than the line itself holds.
    const double reach = std::ceil(samplesPerMs * mirrorReachMs) + 2.0;
    mirrored = mirrorReachMs > 0.0 && reach > 0.0 ? static_cast<int32_t>(std::min<double>(reach, length)) : 0;
    const std::size_t size = static_cast<std::size_t>(length) + static_cast<std::size_t>(mirrored);
    if (buffer.size() == size)
        std::fill(buffer.begin(), buffer.end(), 0.0);
    else
        std::vector<double>(size, 0.0).swap(buffer); // a fresh vector: the old storage is released
}

void DelayLine::setSampleRate(int32_t hz)
{
    sampleRate = hz;
    samplesPerMs = static_cast<double>(hz) * 0.001;
    allocate();
    writeIndex = 0;
    computeDelaySamples();
    placeReadIndex();
}

void DelayLine::resize(int32_t length)
{
    bufferLength = length;
    allocate();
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
