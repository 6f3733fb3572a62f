#include "vstmidieventqueue.h"

#include "pluginbase.h"

#include <cmath>

namespace Steinberg::Vst::Ostra
{
namespace
{
// A 0..1 amount as a 7-bit data byte, truncated; out-of-range or NaN amounts are held to 0..127
// so a malformed host event never becomes an undefined conversion.
uint32_t dataByte(float amount)
{
    const float scaled = amount * 127.0f;
    if (!(scaled > 0.0f))
        return 0;
    return scaled >= 127.0f ? 127u : static_cast<uint32_t>(scaled);
}
} // namespace

VSTMIDIEventQueue::VSTMIDIEventQueue(PluginBase* core) : core(core)
{
    parameterEvents.reserve(kParameterEventCapacity);
}

void VSTMIDIEventQueue::setHostEvents(IEventList* events)
{
    hostEvents = events;
    readPosition = 0;
    noteNextEvent();
}

void VSTMIDIEventQueue::noteNextEvent()
{
    Event event{};
    hasNextEvent = hostEvents && hostEvents->getEvent(readPosition, event) == kResultOk;
    nextEventOffset = hasNextEvent ? static_cast<int64>(event.sampleOffset) : 0;
}

bool VSTMIDIEventQueue::addParameterEvent(const MidiEventRecord& event)
{
    if (parameterEvents.size() >= parameterEvents.capacity())
        return false;
    parameterEvents.push_back(event);
    return true;
}

uint32_t VSTMIDIEventQueue::eventCount()
{
    if (!hostEvents)
        return 0;
    const int32 count = hostEvents->getEventCount();
    return count > 0 ? static_cast<uint32_t>(count) : 0u;
}

bool VSTMIDIEventQueue::deliver(const Event& event)
{
    MidiEventRecord record;
    switch (event.type)
    {
    case Event::kNoteOnEvent:
        record.status = 0x90;
        record.channel = static_cast<uint32_t>(event.noteOn.channel);
        record.data1 = static_cast<uint32_t>(event.noteOn.pitch);
        record.data2 = dataByte(event.noteOn.velocity);
        break;
    case Event::kNoteOffEvent:
        record.status = 0x80;
        record.channel = static_cast<uint32_t>(event.noteOff.channel);
        record.data1 = static_cast<uint32_t>(event.noteOff.pitch);
        record.data2 = dataByte(event.noteOff.velocity);
        break;
    case Event::kPolyPressureEvent:
        record.status = 0xA0;
        record.channel = static_cast<uint32_t>(event.polyPressure.channel);
        record.data1 = static_cast<uint32_t>(event.polyPressure.pitch);
        record.data2 = dataByte(event.polyPressure.pressure);
        break;
    default:
        return false;
    }
    record.sampleOffset = static_cast<uint32_t>(event.sampleOffset);
    if (core)
        core->receiveMidiEvent(record);
    return true;
}

bool VSTMIDIEventQueue::fireMidiEvents(uint32_t sampleOffset)
{
    // Called once per frame: the frames with nothing to deliver (all but the first and those of the
    // host events) return after two compares. The host's list does not change during the block, so
    // until the frame of the event at readPosition comes there is nothing to look up.
    const bool hostEventDue = hasNextEvent && nextEventOffset == static_cast<int64>(sampleOffset);
    if (sampleOffset != 0 && !hostEventDue)
        return false;
    return deliverAt(sampleOffset, hostEventDue);
}

bool VSTMIDIEventQueue::deliverAt(uint32_t sampleOffset, bool hostEventDue)
{
    if (sampleOffset == 0 && core)
        for (const MidiEventRecord& event : parameterEvents)
            core->receiveMidiEvent(event);
    if (!hostEventDue)
        return false;

    Event event{};
    bool delivered = false;
    for (;;)
    {
        if (hostEvents->getEvent(readPosition, event) != kResultOk ||
            static_cast<int64>(event.sampleOffset) != static_cast<int64>(sampleOffset))
            break;
        if (deliver(event))
            delivered = true;
        Event following{};
        if (hostEvents->getEvent(readPosition + 1, following) != kResultOk)
            break;
        ++readPosition;
        if (following.sampleOffset != event.sampleOffset)
            break;
    }
    noteNextEvent();
    return delivered;
}
} // namespace Steinberg::Vst::Ostra
