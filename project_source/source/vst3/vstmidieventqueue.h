#pragma once
// Hands the core the block's MIDI: first the events made from the MIDI mapping parameters, then the
// host's note events, sample offset by sample offset.

#include "pluginqueues.h"
#include "pluginrecords.h"

#include "pluginterfaces/vst/ivstevents.h"

#include <cstddef>
#include <vector>

class PluginBase;

namespace Steinberg::Vst::Ostra
{
class VSTMIDIEventQueue final : public IMidiEventQueue
{
  public:
    // Room for one event per MIDI mapping parameter (130) with plenty to spare; the list never
    // grows, so the audio thread never allocates here.
    static constexpr size_t kParameterEventCapacity = 256;

    // core receives the events and must outlive the queue (not owned).
    explicit VSTMIDIEventQueue(PluginBase* core);

    // [audio thread] The block's host event list, or none.
    void setHostEvents(IEventList* events);
    // [audio thread] Appends an event for frame 0; false (dropped) once the fixed capacity is full.
    bool addParameterEvent(const MidiEventRecord& event);
    // [audio thread] Empties the parameter events, keeping their storage.
    void clearParameterEvents() { parameterEvents.clear(); }

    // [audio thread] The host list's event count, 0 without a list.
    uint32_t eventCount() override;
    // [audio thread] Delivers the events of this offset; true if a host event was delivered.
    bool fireMidiEvents(uint32_t sampleOffset) override;

    // Events made from the MIDI mapping parameters, delivered at the block's first frame.
    std::vector<MidiEventRecord> parameterEvents;

  private:
    bool deliver(const Event& event);
    // The parameter events at offset 0, then the host events due at this offset.
    bool deliverAt(uint32_t sampleOffset, bool hostEventDue);
    // Notes the offset of the event at readPosition, so the frames before it cost one compare.
    void noteNextEvent();

    PluginBase* core = nullptr;       // not owned
    IEventList* hostEvents = nullptr; // not owned; valid for the current block only
    int32 readPosition = 0;
    bool hasNextEvent = false; // the host list has an event at readPosition
    int64 nextEventOffset = 0; // its sample offset
};
} // namespace Steinberg::Vst::Ostra
