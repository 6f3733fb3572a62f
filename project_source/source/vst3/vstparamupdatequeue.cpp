/*
 * Turns one block's host automation points into values at requested sample offsets along straight
 * segments between consecutive points. armForBlock resets the point cursor for each block.
 * valueAtOffset or nextValue then call valueStep, which takes its value from the current segment
 * and, at offset 0 or at the segment's end, calls advanceSegment to read the next point and
 * recompute slope and intercept. A value is reported only on the spacing grid or at segment ends,
 * and never twice in a row.
 */
#include "vstparamupdatequeue.h"

#include <cmath>

namespace Steinberg::Vst::Ostra
{
void VSTParamUpdateQueue::armForBlock(IParamValueQueue* queue, int32_t blockSize, int32_t spacing)
{
    bufferSize = blockSize;
    granularity = spacing;
    hostQueue = queue;
    // Without a queue the count is 0, so readPoint fails and advanceSegment keeps the previous
    // segment.
    pointCount = queue ? queue->getPointCount() : 0;
    pointIndex = 0;
    nextOffset = 0;
}

uint32_t VSTParamUpdateQueue::parameterIdOfQueue()
{
    return hostQueue ? hostQueue->getParameterId() : kNoParamId;
}

bool VSTParamUpdateQueue::valueAtOffset(int32_t sampleOffset, double, double& normalizedValue)
{
    nextOffset = sampleOffset;
    return valueStep(sampleOffset, normalizedValue);
}

bool VSTParamUpdateQueue::nextValue(double& normalizedValue)
{
    // Post-increment: each call reads one offset past the one before.
    const int32_t offset = nextOffset++;
    return valueStep(offset, normalizedValue);
}

bool VSTParamUpdateQueue::readPoint(int32_t index, int32_t& offset, double& value) const
{
    return hostQueue && index >= 0 && index < pointCount &&
           hostQueue->getPoint(index, offset, value) == kResultOk;
}

void VSTParamUpdateQueue::advanceSegment()
{
    int32_t offset = 0;
    double value = 0.0;
    if (!readPoint(pointIndex, offset, value))
        return;

    if (pointIndex == 0 && offset == 0)
    {
        startValue = value;
        segmentStart = 0;
        // A single point at 0 gives a flat segment to the block's end, and valueStep reports
        // nothing for a zero slope.
        if (pointCount < 2)
        {
            segmentEnd = bufferSize;
            endValue = value;
        }
        else
        {
            ++pointIndex;
            if (readPoint(pointIndex, offset, value))
            {
                segmentEnd = offset;
                endValue = value;
            }
        }
    }
    else
    {
        // A segment that ended at the block's last frame carries over, so the next segment
        // restarts at 0.
        segmentStart = atLastSegment ? 0 : segmentEnd;
        atLastSegment = false;
        startValue = endValue;
        segmentEnd = offset;
        endValue = value;
    }
    if (segmentEnd == bufferSize - 1)
        atLastSegment = true;

    ++pointIndex;
    // Example: points (0, 0.2) and (100, 0.7) give slope 0.005 and intercept 0.2, so offset 40
    // yields 0.4.
    slope = (endValue - startValue) / static_cast<float>(segmentEnd - segmentStart);
    intercept = startValue - segmentStart * slope;
}

bool VSTParamUpdateQueue::valueStep(int32_t offset, double& normalizedValue)
{
    // The candidate comes from the segment in force before this offset may start a new one.
    double candidate = 0.0;
    if (offset == segmentStart)
        candidate = startValue;
    else if (offset == segmentEnd)
        candidate = endValue;
    else
        candidate = offset * slope + intercept;

    if (offset == 0 || offset == segmentEnd)
        advanceSegment();

    if (slope == 0.0 || std::isnan(slope))
        return false;
    const bool atSegmentEnd = offset == segmentStart || offset == segmentEnd;
    const int32_t spacing = granularity;
    // With spacing 32, offset 40 inside a segment is skipped and 64 is reported; spacing 0 reports
    // only segment ends.
    if (spacing != 0 ? (offset % spacing != 0 && !atSegmentEnd) : !atSegmentEnd)
        return false;
    // Two host points at one offset make a vertical segment; its line gives no usable value.
    if (!std::isfinite(candidate) || candidate == lastValue)
        return false;
    lastValue = candidate;
    normalizedValue = candidate;
    return true;
}
} // namespace Steinberg::Vst::Ostra
