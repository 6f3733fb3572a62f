// MIDI delivery: mapping-parameter events first at frame 0, then the host's note events at their
// offsets, translated to the core's records.

#include "vstmidieventqueue.h"

#include "hosteventlist.h"
#include "recordingcore.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Steinberg;
using namespace Steinberg::Vst;
using namespace Steinberg::Vst::Ostra;

namespace
{
// Builds a note-on host event. The {} zero-fills every field not set here.
Event noteOn(int32 offset, int16 pitch, float velocity, int16 channel = 0)
{
    Event e{};
    e.type = Event::kNoteOnEvent;
    e.sampleOffset = offset;
    e.noteOn.pitch = pitch;
    e.noteOn.velocity = velocity;
    e.noteOn.channel = channel;
    return e;
}

// A controller-change record (status 0xB0) with the given number and value, standing for what a
// mapping parameter queues.
MidiEventRecord controller(uint32_t number, uint32_t value)
{
    MidiEventRecord record;
    record.status = 0xB0;
    record.data1 = number;
    record.data2 = value;
    return record;
}
} // namespace

// Each test gets a fresh recording core, a queue that delivers into it, and a host event list that
// the queue reads once setHostEvents hands it over.
class MidiQueue : public ::testing::Test
{
  protected:
    RecordingCore core;
    VSTMIDIEventQueue queue{&core};
    HostEventList host;
};

// eventCount counts only the two host events, not the queued parameter events. Velocity 1.0 maps
// to 127, and 0.5 maps to 63 because 0.5 * 127 = 63.5 is truncated.
TEST_F(MidiQueue, FrameZeroDeliversParameterEventsFirstThenHostEvents)
{
    queue.addParameterEvent(controller(7, 127));
    queue.addParameterEvent(controller(1, 64));
    Event first = noteOn(0, 60, 1.0f, 3);
    Event second = noteOn(0, 64, 0.5f);
    host.addEvent(first);
    host.addEvent(second);
    queue.setHostEvents(&host);
    EXPECT_EQ(queue.eventCount(), 2u);

    // One call at frame 0 sends both kinds: the parameter records in the order they were added,
    // then the host notes in list order.
    EXPECT_TRUE(queue.fireMidiEvents(0));
    ASSERT_EQ(core.midiEvents.size(), 4u);
    EXPECT_EQ(core.midiEvents[0].data1, 7u);
    EXPECT_EQ(core.midiEvents[1].data1, 1u);
    EXPECT_EQ(core.midiEvents[2].status, 0x90u);
    EXPECT_EQ(core.midiEvents[2].data1, 60u);
    EXPECT_EQ(core.midiEvents[2].data2, 127u);
    EXPECT_EQ(core.midiEvents[2].channel, 3u);
    EXPECT_EQ(core.midiEvents[3].data1, 64u);
    EXPECT_EQ(core.midiEvents[3].data2, 63u) << "0.5 * 127 truncated";
}

// fireMidiEvents is called once per offset, in rising order, and returns true only where a host
// event sits. The two events at offset 9 come out in one call, in list order.
TEST_F(MidiQueue, EventsArriveAtTheirOffsetsAndEmptyOffsetsLeaveThePositionAlone)
{
    Event a = noteOn(5, 60, 1.0f), b = noteOn(9, 62, 1.0f), c = noteOn(9, 64, 1.0f);
    host.addEvent(a);
    host.addEvent(b);
    host.addEvent(c);
    queue.setHostEvents(&host);
    std::vector<uint32_t> delivered;
    for (uint32_t offset = 0; offset < 16; ++offset)
    {
        const size_t before = core.midiEvents.size();
        const bool result = queue.fireMidiEvents(offset);
        EXPECT_EQ(result, offset == 5 || offset == 9) << "offset " << offset;
        for (size_t i = before; i < core.midiEvents.size(); ++i)
        {
            // Each delivered record carries the offset it was fired at, taken from the host
            // event's sampleOffset.
            EXPECT_EQ(core.midiEvents[i].sampleOffset, offset);
            delivered.push_back(core.midiEvents[i].data1);
        }
    }
    EXPECT_EQ(delivered, (std::vector<uint32_t>{60, 62, 64}));
}

TEST_F(MidiQueue, TranslatesNotesAndPressureAndSkipsOtherEvents)
{
    Event off{};
    off.type = Event::kNoteOffEvent;
    off.noteOff.pitch = 61;
    off.noteOff.velocity = 0.25f;
    off.noteOff.channel = 2;
    Event pressure{};
    pressure.type = Event::kPolyPressureEvent;
    pressure.polyPressure.pitch = 62;
    pressure.polyPressure.pressure = 1.0f;
    Event expression{};
    expression.type = Event::kNoteExpressionValueEvent;
    // A NaN velocity and a velocity of 4.0 test the clamp: NaN becomes 0, and 4.0 gives 127 rather
    // than 508.
    Event hostile = noteOn(0, 63, std::nanf(""));
    Event loud = noteOn(0, 65, 4.0f);
    for (Event* e : {&off, &pressure, &expression, &hostile, &loud})
        host.addEvent(*e);
    queue.setHostEvents(&host);
    EXPECT_TRUE(queue.fireMidiEvents(0));
    // Five host events give four records because the note-expression event is dropped. The
    // note-off velocity 0.25 gives 0.25 * 127 = 31.75, truncated to 31, and pressure 1.0 gives 127
    // under status 0xA0.
    ASSERT_EQ(core.midiEvents.size(), 4u) << "the note-expression event is not delivered";
    EXPECT_EQ(core.midiEvents[0].status, 0x80u);
    EXPECT_EQ(core.midiEvents[0].data2, 31u);
    EXPECT_EQ(core.midiEvents[0].channel, 2u);
    EXPECT_EQ(core.midiEvents[1].status, 0xA0u);
    EXPECT_EQ(core.midiEvents[1].data2, 127u);
    EXPECT_EQ(core.midiEvents[2].data2, 0u) << "a NaN velocity becomes 0";
    EXPECT_EQ(core.midiEvents[3].data2, 127u) << "data bytes stay 7-bit";
}

TEST_F(MidiQueue, WithoutHostEventsOnlyParameterEventsAreDelivered)
{
    queue.addParameterEvent(controller(7, 100));
    // With a null host list, eventCount is 0 and fireMidiEvents returns false, yet it still
    // delivers the queued parameter event at frame 0.
    queue.setHostEvents(nullptr);
    EXPECT_EQ(queue.eventCount(), 0u);
    EXPECT_FALSE(queue.fireMidiEvents(0));
    EXPECT_EQ(core.midiEvents.size(), 1u);
    EXPECT_FALSE(queue.fireMidiEvents(1));
    EXPECT_EQ(core.midiEvents.size(), 1u) << "parameter events go only at frame 0";
}

TEST_F(MidiQueue, ParameterEventListHasAFixedCapacity)
{
    // The list must hold at least 130 entries. Filling it exactly to capacity succeeds, and one
    // more is refused with false instead of growing the list.
    const size_t capacity = queue.parameterEvents.capacity();
    ASSERT_GE(capacity, 130u) << "room for every MIDI mapping parameter";
    for (size_t i = 0; i < capacity; ++i)
        ASSERT_TRUE(queue.addParameterEvent(controller(static_cast<uint32_t>(i % 128), 1)));
    EXPECT_FALSE(queue.addParameterEvent(controller(1, 1)));
    EXPECT_EQ(queue.parameterEvents.capacity(), capacity) << "never reallocated on the audio thread";
    // Clearing empties the list but keeps its storage, so the capacity is unchanged afterwards.
    queue.clearParameterEvents();
    EXPECT_TRUE(queue.parameterEvents.empty());
    EXPECT_EQ(queue.parameterEvents.capacity(), capacity);
}
