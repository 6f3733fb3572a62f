#include "flangerpair.h"

void FlangerPair::hold(FlangerModule& left, FlangerModule& right)
{
    held[0] = &left;
    held[1] = &right;
#ifdef BRINDLE_FLANGER_PAIR_SSE2
    for (int side = 0; side < 2; ++side)
    {
        FlangerModule& module = *held[side];
        const LfoOscillator& lfo = module.oscillator;
        DelayLine& line = module.delay;
        phase.lane[side] = lfo.phase;
        nextDelayMs.lane[side] = module.nextDelayMs;
        delayMs.lane[side] = line.delayMs;
        delaySamples.lane[side] = line.delaySamples;
        last.lane[side] = line.last;
        writeIndex[side] = line.writeIndex;
        // The read index one step back, so release's step forward gives it back unchanged.
        readFrom[side] = line.readIndex > 0 ? line.readIndex - 1 : line.bufferLength - 1;
        increment.lane[side] = lfo.increment;
        cycleLength.lane[side] = lfo.cycleLength;
        depth.lane[side] = module.depth;
        minDelayPlusOffset.lane[side] = FlangerModule::kMinDelayMs + module.offsetMs;
        samplesPerMs.lane[side] = line.samplesPerMs;
        feedback.lane[side] = line.feedback;
        dry.lane[side] = 1.0 - line.wetLevel;
        wet.lane[side] = line.wetLevel;
        table[side] = lfo.activeTable();
        buffer[side] = line.buffer.data();
        bufferLength[side] = line.bufferLength;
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
        if (!held[side])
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
        const int32_t read =
            readFrom[side] >= line.bufferLength ? readFrom[side] - line.bufferLength : readFrom[side];
        line.readIndex = read + 1 >= line.bufferLength ? 0 : read + 1;
    }
#endif
    held[0] = held[1] = nullptr;
}
