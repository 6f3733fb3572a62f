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
        readIndex[side] = line.readIndex;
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
        line.readIndex = readIndex[side];
    }
#endif
    held[0] = held[1] = nullptr;
}
