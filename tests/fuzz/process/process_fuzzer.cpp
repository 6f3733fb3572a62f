// Drives the process call from the fuzzer's bytes: a script of blocks of 0 to 8192 frames, each with
// parameter queues (known and unknown ids, unsorted and out-of-range offsets, values outside 0..1,
// NaN, infinity), events of every kind, and between blocks bus layouts, the side-chain, sample-rate
// changes and bypass (a parameter like any other). After each block every sample of every output
// channel must be finite; the outputs start as NaN, so a channel left unwritten fails too. Every
// buffer has exactly the block's length, so AddressSanitizer sees any access beyond it.
#include "fuzzhostdata.h"
#include "fuzzinput.h"
#include "preparedplugin.h"

#include "pluginterfaces/vst/ivstprocesscontext.h"
#include "pluginterfaces/vst/vstspeaker.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace
{
constexpr int kMaxSteps = 24;
constexpr size_t kMaxFramesPerInput = 16384; // keeps one input's work small
constexpr size_t kMaxQueues = 12;
constexpr size_t kMaxPoints = 6;
constexpr size_t kMaxEvents = 8;

// The core's ids, the bypass, the MIDI mapping range and its edges, the preset and program ids, and
// ids no parameter has.
constexpr ParamID kIds[] = {0,    1,    2,          3,  4,       5,       8,       10,        11,  12,   13,
                            14,   29,   39,         49, 0x20005, 0x20000, 0x20000, 0x20003,   999, 1000, 1064,
                            1129, 1130, 0x70727374, 6,  7,       9,       100,     0xFFFFFFFF};

struct Buses
{
    std::vector<std::vector<std::vector<float>>> channels; // [bus][channel][frame]
    std::vector<std::vector<float*>> pointers;
    std::vector<AudioBusBuffers> buffers;

    void shape(const std::vector<int32>& channelCounts, size_t frames)
    {
        channels.assign(channelCounts.size(), {});
        pointers.assign(channelCounts.size(), {});
        buffers.assign(channelCounts.size(), AudioBusBuffers{});
        for (size_t bus = 0; bus < channelCounts.size(); ++bus)
        {
            for (int32 c = 0; c < channelCounts[bus]; ++c)
                channels[bus].emplace_back(frames);
            for (auto& channel : channels[bus])
                pointers[bus].push_back(channel.data());
            buffers[bus].numChannels = channelCounts[bus];
            buffers[bus].channelBuffers32 = pointers[bus].data();
        }
    }
};

std::vector<int32> channelCounts(IComponent* component, BusDirection direction)
{
    std::vector<int32> counts;
    for (int32 i = 0; i < component->getBusCount(kAudio, direction); ++i)
    {
        BusInfo info{};
        component->getBusInfo(kAudio, direction, i, info);
        counts.push_back(info.channelCount);
    }
    return counts;
}

// Between blocks, as a host may do while the plug-in is inactive: another layout, the side-chain
// on or off, another sample rate or block limit. Refusals are fine; the plug-in keeps what it had.
void reconfigure(PreparedPlugin& plugin, FuzzInput& input)
{
    constexpr SpeakerArrangement kLayouts[] = {SpeakerArr::kMono, SpeakerArr::kStereo, SpeakerArr::k51,
                                               SpeakerArr::kEmpty};
    // Mostly the rate it has: a new rate reallocates the delay lines, by far the slowest step here.
    constexpr double kRates[] = {48000.0,
                                 48000.0,
                                 48000.0,
                                 48000.0,
                                 48000.0,
                                 44100.0,
                                 96000.0,
                                 192000.0,
                                 22050.0,
                                 8000.0,
                                 0.0,
                                 -44100.0,
                                 std::numeric_limits<double>::quiet_NaN(),
                                 1e12};
    plugin.layoutChanged = true;
    plugin.processor()->setProcessing(false);
    plugin.component()->setActive(false);
    SpeakerArrangement in = kLayouts[input.pick(4)];
    SpeakerArrangement out = kLayouts[input.pick(4)];
    plugin.processor()->setBusArrangements(&in, 1, &out, 1);
    plugin.component()->activateBus(kAudio, kInput, 1, (input.byte() & 1) != 0);
    ProcessSetup setup{kRealtime, kSample32, PreparedPlugin::kMaxBlock,
                       kRates[input.pick(sizeof kRates / sizeof kRates[0])]};
    plugin.processor()->setupProcessing(setup);
    plugin.component()->setActive(true);
    plugin.processor()->setProcessing(true);
}

int32 sampleOffset(FuzzInput& input, int32 frames)
{
    switch (input.pick(6))
    {
    case 0:
        return 0;
    case 1:
        return frames > 0 ? frames - 1 : 0;
    case 2:
        return frames;
    case 3:
        return -1 - static_cast<int32>(input.byte());
    case 4:
        return static_cast<int32>(input.u32());
    default:
        return frames > 0 ? static_cast<int32>(input.u16() % static_cast<uint32_t>(frames)) : 0;
    }
}

void fillChanges(RawParameterChanges& changes, FuzzInput& input, int32 frames)
{
    changes.queues.clear();
    const size_t count = input.pick(kMaxQueues + 1);
    for (size_t q = 0; q < count; ++q)
    {
        RawParamQueue queue;
        queue.id = (input.byte() & 0x80) ? input.u32() : kIds[input.pick(sizeof kIds / sizeof kIds[0])];
        const size_t points = input.pick(kMaxPoints + 1);
        for (size_t p = 0; p < points; ++p)
        {
            const int32 offset = sampleOffset(input, frames);
            queue.points.emplace_back(offset, input.hostValue());
        }
        changes.queues.push_back(queue);
    }
}

void fillEvents(RawEventList& events, FuzzInput& input, int32 frames)
{
    constexpr uint16 kTypes[] = {Event::kNoteOnEvent,
                                 Event::kNoteOffEvent,
                                 Event::kDataEvent,
                                 Event::kPolyPressureEvent,
                                 Event::kNoteExpressionValueEvent,
                                 Event::kNoteExpressionTextEvent,
                                 Event::kChordEvent,
                                 Event::kScaleEvent,
                                 Event::kLegacyMIDICCOutEvent,
                                 99};
    events.events.clear();
    const size_t count = input.pick(kMaxEvents + 1);
    for (size_t i = 0; i < count; ++i)
    {
        Event e{};
        e.busIndex = static_cast<int32>(input.pick(3)) - 1;
        e.sampleOffset = sampleOffset(input, frames);
        e.type = kTypes[input.pick(sizeof kTypes / sizeof kTypes[0])];
        // Pointer-carrying events (text, chords, sysex data) point nowhere the plug-in may read.
        if (e.type == Event::kNoteOnEvent || e.type == Event::kNoteOffEvent)
        {
            e.noteOn.channel = static_cast<int16>(static_cast<int8_t>(input.byte()));
            e.noteOn.pitch = static_cast<int16>(static_cast<int8_t>(input.byte()));
            e.noteOn.velocity = static_cast<float>(input.hostValue());
            e.noteOn.noteId = static_cast<int32>(input.u32());
        }
        else if (e.type == Event::kPolyPressureEvent)
        {
            e.polyPressure.channel = static_cast<int16>(input.byte());
            e.polyPressure.pitch = static_cast<int16>(input.byte());
            e.polyPressure.pressure = static_cast<float>(input.hostValue());
        }
        else if (e.type == Event::kLegacyMIDICCOutEvent)
        {
            e.midiCCOut.controlNumber = input.byte();
            e.midiCCOut.channel = static_cast<int8>(input.byte());
            e.midiCCOut.value = static_cast<int8>(input.byte());
            e.midiCCOut.value2 = static_cast<int8>(input.byte());
        }
        events.events.push_back(e);
    }
}

// Finite input only: silence, a sine, noise from the input's bytes, a loud or a tiny signal.
void fillInputs(Buses& inputs, FuzzInput& input, size_t frames)
{
    const size_t kind = input.pick(5);
    const float seed = static_cast<float>(input.byte());
    for (auto& bus : inputs.channels)
        for (auto& channel : bus)
            for (size_t f = 0; f < frames; ++f)
            {
                const float phase = 0.01f * static_cast<float>(f) + seed;
                switch (kind)
                {
                case 0:
                    channel[f] = 0.0f;
                    break;
                case 1:
                    channel[f] = std::sin(phase);
                    break;
                case 2:
                    channel[f] =
                        (static_cast<float>((f * 2654435761u + static_cast<size_t>(seed)) % 2001) - 1000.0f) /
                        1000.0f;
                    break;
                case 3:
                    channel[f] = 1000.0f * std::sin(phase);
                    break;
                default:
                    channel[f] = 1e-39f * std::sin(phase);
                    break;
                }
            }
}

void requireFiniteOutputs(const Buses& outputs, size_t frames)
{
    for (const auto& bus : outputs.channels)
        for (const auto& channel : bus)
            for (size_t f = 0; f < frames; ++f)
                if (!std::isfinite(channel[f]))
                    __builtin_trap();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    PreparedPlugin& plugin = PreparedPlugin::instance();
    plugin.reset();
    FuzzInput input(data, size);

    static RawParameterChanges inputChanges;
    static RawParameterChanges outputChanges;
    static RawEventList inputEvents;
    static RawEventList outputEvents;
    Buses inputs;
    Buses outputs;
    ProcessContext context{};
    size_t framesDone = 0;

    for (int step = 0; step < kMaxSteps && !input.empty() && framesDone < kMaxFramesPerInput; ++step)
    {
        if (input.pick(16) == 0)
        {
            reconfigure(plugin, input);
            continue;
        }
        // Mostly short blocks, so an input makes many calls; any length up to the limit now and then.
        const auto frames = static_cast<int32>(
            (input.byte() & 3) == 0 ? input.u16() % (PreparedPlugin::kMaxBlock + 1) : input.byte() % 129);
        const auto length = static_cast<size_t>(frames);
        inputs.shape(channelCounts(plugin.component(), kInput), length);
        outputs.shape(channelCounts(plugin.component(), kOutput), length);
        fillInputs(inputs, input, length);
        for (auto& bus : outputs.channels)
            for (auto& channel : bus)
                std::fill(channel.begin(), channel.end(), std::numeric_limits<float>::quiet_NaN());
        fillChanges(inputChanges, input, frames);
        fillEvents(inputEvents, input, frames);
        outputChanges.queues.clear();
        outputEvents.events.clear();

        context.sampleRate = PreparedPlugin::kSampleRate;
        context.projectTimeSamples = static_cast<int64>(input.u32()) - 1000;
        context.tempo = input.hostValue() * 300.0;
        context.timeSigNumerator = static_cast<int32>(static_cast<int8_t>(input.byte()));
        context.timeSigDenominator = static_cast<int32>(static_cast<int8_t>(input.byte()));

        ProcessData block;
        block.processMode = kRealtime;
        block.symbolicSampleSize = kSample32;
        block.numSamples = frames;
        block.numInputs = static_cast<int32>(inputs.buffers.size());
        block.numOutputs = static_cast<int32>(outputs.buffers.size());
        block.inputs = inputs.buffers.empty() ? nullptr : inputs.buffers.data();
        block.outputs = outputs.buffers.empty() ? nullptr : outputs.buffers.data();
        block.inputParameterChanges = &inputChanges;
        block.outputParameterChanges = &outputChanges;
        block.inputEvents = &inputEvents;
        block.outputEvents = &outputEvents;
        block.processContext = (input.byte() & 1) ? &context : nullptr;
        plugin.processor()->process(block);
        requireFiniteOutputs(outputs, length);
        framesDone += length;
    }
    return 0;
}
