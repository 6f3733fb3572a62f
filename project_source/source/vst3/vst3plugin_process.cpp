// VST3Plugin, process call: the block's parameter changes, the bypass copy or the core's buffer
// loop, and the meters reported back to the host.
#include "vst3plugin.h"

#include "channelformats.h"
#include "plugincore.h"
#include "scopeddenormalsoff.h"
#include "vstmidieventqueue.h"
#include "vstparamupdatequeue.h"

#include "pluginterfaces/vst/ivstevents.h"
#include "pluginterfaces/vst/ivstparameterchanges.h"
#include "pluginterfaces/vst/ivstprocesscontext.h"
#include "pluginterfaces/vst/vstspeaker.h"

#include <algorithm>
#include <cmath>

namespace Steinberg::Vst::Ostra
{

namespace
{

// The channels of one host bus that this block may touch: never more than the bus arrangement
// has speakers, than the host handed buffers for, or than the core's frame arrays hold.
struct BusChannels
{
    float** channels = nullptr;
    uint32_t count = 0;
    bool usable = true; // false when a channel we would touch has no buffer
};

BusChannels busChannels(const AudioBusBuffers& bus, uint32_t speakerCount, int32 numSamples)
{
    BusChannels result;
    const uint32_t given = bus.numChannels > 0 ? static_cast<uint32_t>(bus.numChannels) : 0;
    result.count = std::min({speakerCount, given, PluginBase::kMaxFrameChannels});
    result.channels = bus.channelBuffers32;
    if (numSamples > 0 && result.count > 0)
    {
        if (!result.channels)
            result.usable = false;
        else
            for (uint32_t c = 0; c < result.count; ++c)
                if (!result.channels[c])
                    result.usable = false;
    }
    return result;
}

// No output channel is left holding whatever the host's buffer held: every channel of every output
// bus from the given channel of bus 0 on gets silence, wherever there is a buffer to write.
void silenceOutputsFrom(ProcessData& data, uint32_t firstChannelOfBus0)
{
    // 64-bit samples were refused at set-up: a block that claims them has buffers of a size we
    // cannot trust, so it is not written at all.
    if (data.symbolicSampleSize != kSample32 || data.numSamples <= 0 || data.numOutputs <= 0 || !data.outputs)
        return;
    const auto samples = static_cast<size_t>(data.numSamples);
    for (int32 b = 0; b < data.numOutputs; ++b)
    {
        const AudioBusBuffers& bus = data.outputs[b];
        if (!bus.channelBuffers32)
            continue;
        for (int32 c = b == 0 ? static_cast<int32>(firstChannelOfBus0) : 0; c < bus.numChannels; ++c)
            if (float* channel = bus.channelBuffers32[c])
                std::fill(channel, channel + samples, 0.0f);
    }
}

// Bypassed: each output channel takes the input channel of the same index, or the last input channel
// when the input has fewer (a mono input feeds both sides of a stereo output); silence without input.
// From the last channel down, so an output that shares its buffer with input 0 is written last.
void copyBypassed(const BusChannels& in, const BusChannels& out, int32 numSamples)
{
    if (numSamples <= 0)
        return;
    for (uint32_t c = out.count; c-- > 0;)
    {
        float* target = out.channels[c];
        if (in.count == 0)
        {
            std::fill(target, target + numSamples, 0.0f);
            continue;
        }
        const float* source = in.channels[std::min(c, in.count - 1)];
        if (source != target)
            std::copy(source, source + numSamples, target);
    }
}

} // namespace

tresult PLUGIN_API VST3Plugin::process(ProcessData& data)
{
    // The host's audio thread has its own floating-point mode; the core's start-up set only that of
    // the thread that initialised it.
    const ScopedDenormalsOff denormalsOff;
    const ProcessingScope processing(processingGuard, "IAudioProcessor::process");
    return guardHostCall([&]() -> tresult { return processBlock(data); });
}

tresult VST3Plugin::processBlock(ProcessData& data)
{
    applyParameterChanges(data);
    if (!pluginCore)
    {
        silenceOutputsFrom(data, 0);
        return kResultFalse;
    }
    // 64-bit buffers were refused at set-up and a negative length is no block at all.
    if (data.symbolicSampleSize != kSample32 || data.numSamples < 0)
    {
        silenceOutputsFrom(data, 0);
        return kResultFalse;
    }

    const bool instrument = isInstrument();
    const bool noInputs = data.numInputs <= 0 || !data.inputs;
    const bool noOutputs = data.numOutputs <= 0 || !data.outputs;
    if ((!instrument && noInputs) || noOutputs)
    {
        silenceOutputsFrom(data, 0);
        return kResultOk;
    }

    const int32 numSamples = data.numSamples;
    BufferContext buffer;
    SpeakerArrangement outArrangement = 0;
    getBusArrangement(kOutput, 0, outArrangement);
    const BusChannels out = busChannels(
        data.outputs[0], static_cast<uint32_t>(SpeakerArr::getChannelCount(outArrangement)), numSamples);
    BusChannels in;
    SpeakerArrangement inArrangement = 0;
    if (!instrument)
    {
        getBusArrangement(kInput, 0, inArrangement);
        in = busChannels(data.inputs[0], static_cast<uint32_t>(SpeakerArr::getChannelCount(inArrangement)),
                         numSamples);
    }
    if (!in.usable || !out.usable)
    {
        silenceOutputsFrom(data, 0);
        return kResultOk;
    }
    // Channels the host gave beyond what this block writes (more than the arrangement, other buses).
    silenceOutputsFrom(data, out.count);
    buffer.inputs = instrument ? nullptr : in.channels;
    buffer.inputChannelCount = instrument ? 0 : in.count;
    buffer.outputs = out.channels;
    buffer.outputChannelCount = out.count;
    buffer.ioConfig.input = instrument ? kCFNone : toChannelFormat(inArrangement);
    buffer.ioConfig.output = toChannelFormat(outArrangement);

    if (isBypassed() && !instrument)
    {
        // A block without samples (a parameter flush) may come without any channel buffers.
        copyBypassed(in, out, numSamples);
        sendOutputParameters(data, true);
        return kResultOk;
    }

    if (sidechainEnabled && audioInputs.size() >= 2 && audioInputs.at(1)->isActive() && data.numInputs >= 2)
    {
        const BusChannels aux = busChannels(data.inputs[1], PluginBase::kMaxFrameChannels, numSamples);
        // A side-chain without buffers is left out rather than failing the whole block.
        if (aux.usable)
        {
            buffer.auxInputs = aux.channels;
            buffer.auxInputChannelCount = aux.count;
        }
    }
    buffer.frameCount = static_cast<uint32_t>(numSamples);
    buffer.auxIoConfig.input = channelFormatForCount(buffer.auxInputChannelCount);
    buffer.auxIoConfig.output = kCFNone;

    if (midiEventQueue)
        midiEventQueue->setHostEvents(data.inputEvents);
    buffer.midiQueue = midiEventQueue.get();

    HostTimeInfo hostTime;
    if (const ProcessContext* context = data.processContext)
    {
        // The whole 64-bit position: cut to 32 bits it would jump back to zero after 27 hours at
        // 44.1 kHz. A position before the project start (pre-roll) counts as its start.
        hostTime.frameIndex =
            context->projectTimeSamples > 0 ? static_cast<uint64>(context->projectTimeSamples) : 0u;
        hostTime.timeSeconds = static_cast<double>(hostTime.frameIndex) / pluginCore->sampleRate;
        hostTime.tempo = context->tempo;
        hostTime.timeSigNumerator = static_cast<float>(context->timeSigNumerator);
        hostTime.timeSigDenominator = static_cast<uint32_t>(context->timeSigDenominator);
    }
    buffer.hostTime = &hostTime;

    pluginCore->renderBuffers(buffer);
    sendOutputParameters(data, false);
    return kResultOk;
}

void VST3Plugin::applyParameterChanges(ProcessData& data)
{
    if (midiEventQueue)
        midiEventQueue->clearParameterEvents();
    IParameterChanges* changes = data.inputParameterChanges;
    if (!changes)
        return;
    const int32 count = changes->getParameterCount();
    for (int32 i = 0; i < count; ++i)
    {
        IParamValueQueue* queue = changes->getParameterData(i);
        if (!queue)
            continue;
        const int32 points = queue->getPointCount();
        if (points <= 0)
            continue;
        int32 offset = 0;
        ParamValue value = 0.0;
        if (queue->getPoint(points - 1, offset, value) != kResultOk)
            continue;
        // Host values outside 0..1 are clamped; one that is not a number is no value at all.
        if (std::isnan(value))
            continue;
        value = std::clamp(value, 0.0, 1.0);

        const ParamID id = queue->getParameterId();
        PluginParameter* parameter = pluginCore ? pluginCore->parameterById(id) : nullptr;
        if (parameter)
        {
            if (sampleAccurateMode)
            {
                for (uint32 q = 0; q < updateQueues.size(); ++q)
                {
                    if (updateQueues[q] && pluginCore->parameterAt(q) == parameter)
                    {
                        updateQueues[q]->armForBlock(queue, data.numSamples, automationGranularity);
                        parameter->setUpdateQueue(updateQueues[q].get());
                        break;
                    }
                }
            }
            else
            {
                const double plain = parameter->plainFromNormalized(value, true);
                parameter->setPlainValue(static_cast<float>(plain));
            }
        }
        else if (id == kBypassParamID)
        {
            bypassed.store(value > 0.5);
        }
        else if (id == kPresetParamID)
        {
            applyPresetValues(value);
        }
        else if (id >= kMidiMapParamBase && id < kMidiMapParamBase + static_cast<ParamID>(kMidiMapParamCount))
        {
            addMidiMappingEvent(id, value);
        }
    }
}

void VST3Plugin::addMidiMappingEvent(ParamID id, ParamValue value)
{
    if (!midiEventQueue)
        return;
    const uint32_t n = id - kMidiMapParamBase;
    MidiEventRecord event;
    if (n <= 127)
    {
        event.status = 0xB0;
        event.data1 = n;
        event.data2 = static_cast<uint32_t>(value * 127.0);
    }
    else if (n == 128)
    {
        event.status = 0xD0;
        event.data1 = 128;
        event.data2 = static_cast<uint32_t>(value * 127.0);
    }
    else if (n == 129)
    {
        event.status = 0xE0;
        const uint32_t bend = std::min(static_cast<uint32_t>(value * 16384.0), 16383u);
        event.data1 = bend & 0x7F;
        event.data2 = (bend >> 7) & 0x7F;
    }
    else
    {
        return;
    }
    // The queue's list has a fixed capacity; an event beyond it is dropped rather than allocated.
    midiEventQueue->addParameterEvent(event);
}

void VST3Plugin::sendOutputParameters(ProcessData& data, bool isBypassedBlock)
{
    if (!pluginCore || !data.outputParameterChanges)
        return;
    int32 pointOffset = 0;
    uint32_t position = 0;
    while (const PluginParameter* meter = pluginCore->findNextParameterOfKind(position, ValueKind::Meter))
    {
        int32 queueIndex = 0;
        IParamValueQueue* queue = data.outputParameterChanges->addParameterData(meter->id, queueIndex);
        if (!queue)
            continue;
        int32 pointIndex = 0;
        queue->addPoint(pointOffset, isBypassedBlock ? 0.0 : static_cast<double>(meter->plainValue()),
                        pointIndex);
        ++pointOffset;
    }
}

} // namespace Steinberg::Vst::Ostra
