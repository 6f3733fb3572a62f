#include "flangerpair.h"

#include <algorithm>

namespace
{
#ifdef BRINDLE_FLANGER_PAIR_SSE2
// Whether every read the module's settings can ask for, trunc(delay) entries back and the entry
// before it, lies within its line's mirrored entries. The delay is (depth x sweep) x kSweepMs +
// kMinDelayMs + offset with a sweep of 0..1 (give or take a rounding, which the factor covers).
bool readsWithinMirror(const FlangerModule& module)
{
    const DelayLine& line = module.delayLine();
    const double longestMs = std::max(module.depthValue(), 0.0) * (1.0 + 1e-9) * FlangerModule::kSweepMs +
                             (FlangerModule::kMinDelayMs + module.offset());
    const double samplesPerMs = static_cast<double>(line.rate()) * 0.001;
    return samplesPerMs * longestMs + 1.0 <= static_cast<double>(line.mirroredLength());
}
#endif
} // namespace

#ifdef BRINDLE_FLANGER_PAIR_SSE2
__m128d FlangerPair::processEach(__m128d input)
{
    double in[2];
    _mm_storeu_pd(in, input);
    held[0]->processSample(in[0]);
    held[1]->processSample(in[1]);
    return _mm_set_pd(held[1]->lastSample(), held[0]->lastSample());
}
#endif

void FlangerPair::hold(FlangerModule& left, FlangerModule& right)
{
    held[0] = &left;
    held[1] = &right;
#ifdef BRINDLE_FLANGER_PAIR_SSE2
    direct = !readsWithinMirror(left) || !readsWithinMirror(right);
    if (direct)
    {
        anyEdgeCase = true;
        return;
    }
    const FlangerModule& l = left;
    const FlangerModule& r = right;
    // Each pair of lanes is stored whole: the first sample loads them whole, and a load that spans
    // two separate 8-byte stores would wait for both to reach the cache.
    auto both = [](Lanes& lanes, double leftValue, double rightValue)
    { lanes.set(_mm_set_pd(rightValue, leftValue)); };
    both(phase, l.oscillator.phase, r.oscillator.phase);
    both(nextDelayMs, l.nextDelayMs, r.nextDelayMs);
    both(delayMs, l.delay.delayMs, r.delay.delayMs);
    both(delaySamples, l.delay.delaySamples, r.delay.delaySamples);
    both(last, l.delay.last, r.delay.last);
    both(increment, l.oscillator.increment, r.oscillator.increment);
    both(cycleLength, l.oscillator.cycleLength, r.oscillator.cycleLength);
    both(depth, l.depth, r.depth);
    both(minDelayPlusOffset, FlangerModule::kMinDelayMs + l.offsetMs,
         FlangerModule::kMinDelayMs + r.offsetMs);
    both(samplesPerMs, l.delay.samplesPerMs, r.delay.samplesPerMs);
    both(feedback, l.delay.feedback, r.delay.feedback);
    both(dry, 1.0 - l.delay.wetLevel, 1.0 - r.delay.wetLevel);
    both(wet, l.delay.wetLevel, r.delay.wetLevel);
    for (int side = 0; side < 2; ++side)
    {
        DelayLine& line = held[side]->delay;
        writeIndex[side] = line.writeIndex;
        // The read index one step back, so release's step forward gives it back unchanged.
        readFrom[side] = line.readIndex > 0 ? line.readIndex - 1 : line.bufferLength - 1;
        table[side] = held[side]->oscillator.activeTable();
        buffer[side] = line.buffer.data() + line.mirrored;
        bufferLength[side] = line.bufferLength;
        mirrorFrom[side] = line.bufferLength - line.mirrored;
    }
    // The delay is (depth x sweep) x kSweepMs + minDelayPlusOffset with a sweep of 0..1 (give or take
    // a rounding), so with a depth of 0 or more it never falls noticeably below minDelayPlusOffset:
    // two samples there leave a wide margin over one. A step under half a cycle from a phase inside
    // the cycle stays within one subtraction of it.
    anyEdgeCase = false;
    for (int side = 0; side < 2; ++side)
    {
        const bool wholeSample = depth.lane[side] >= 0.0 && samplesPerMs.lane[side] > 0.0 &&
                                 minDelayPlusOffset.lane[side] > 0.0 &&
                                 samplesPerMs.lane[side] * minDelayPlusOffset.lane[side] >= 2.0;
        const bool shortStep =
            increment.lane[side] >= 0.0 && increment.lane[side] < 0.5 * cycleLength.lane[side];
        const bool phaseInCycle = phase.lane[side] >= 0.0 && phase.lane[side] < cycleLength.lane[side];
        if (!wholeSample || !shortStep || !phaseInCycle)
            anyEdgeCase = true;
    }
#endif
}

void FlangerPair::release()
{
#ifdef BRINDLE_FLANGER_PAIR_SSE2
    for (int side = 0; side < 2; ++side)
    {
        if (!held[side] || direct)
            continue;
        FlangerModule& module = *held[side];
        DelayLine& line = module.delay;
        module.oscillator.phase = phase.lane[side];
        module.nextDelayMs = nextDelayMs.lane[side];
        line.delayMs = delayMs.lane[side];
        line.delaySamples = delaySamples.lane[side];
        line.last = last.lane[side];
        module.last = last.lane[side];
        line.writeIndex = writeIndex[side];
        const int32_t read = readFrom[side] < 0 ? readFrom[side] + line.bufferLength : readFrom[side];
        line.readIndex = read + 1 >= line.bufferLength ? 0 : read + 1;
    }
#endif
    held[0] = held[1] = nullptr;
}
