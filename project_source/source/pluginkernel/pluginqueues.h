#pragma once
// The two queues through which the host binding feeds the core: MIDI events and sample-accurate
// automation. The core sees only these interfaces, never host types.
#include <cstdint>

class IMidiEventQueue
{
  public:
    // [audio thread] number of host events in the current buffer
    virtual uint32_t eventCount() = 0;
    // [audio thread] delivers every event at this sample offset to the core's receiveMidiEvent, in order
    virtual bool fireMidiEvents(uint32_t sampleOffset) = 0;
    virtual ~IMidiEventQueue() = default;
};

class IParameterUpdateQueue
{
  public:
    // [audio thread] the controlID whose automation this queue carries
    virtual uint32_t parameterIdOfQueue() = 0;
    // [audio thread] value at a given offset; true and writes out only when a new value is due
    virtual bool valueAtOffset(int32_t sampleOffset, double previousValue, double& normalizedValue) = 0;
    // [audio thread] value for the next frame; true only when it is new and differs from the last one
    virtual bool nextValue(double& normalizedValue) = 0;
    virtual ~IParameterUpdateQueue() = default;
};
