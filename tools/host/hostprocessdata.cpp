/*
 * Builds and owns the buffers and the ProcessData record for offline 32-bit processing. prepare
 * sizes the channel storage of each bus, and bindBuses points the record at that storage and at
 * the owned changes, event list and transport. process runs one block and then advances the
 * transport. prepare must run before process, and running it again rebuilds every buffer, so
 * pointers taken earlier stop being valid.
 */
#include "hostprocessdata.h"

#include "pluginterfaces/vst/vstspeaker.h"

#include <algorithm>

using namespace Steinberg;
using namespace Steinberg::Vst;

HostProcessData::HostProcessData()
{
    // The transport starts out playing at 120 beats per minute in 4/4; prepare sets the sample
    // rate and rewinds project time to zero.
    context.state = ProcessContext::kPlaying | ProcessContext::kTempoValid | ProcessContext::kTimeSigValid;
    context.tempo = 120.0;
    context.timeSigNumerator = 4;
    context.timeSigDenominator = 4;
}

void HostProcessData::prepare(IComponent* component, IAudioProcessor* processor, int32 maxBlockSize,
                              double sampleRate)
{
    auto channelCounts = [&](BusDirection direction)
    {
        std::vector<int32> counts;
        const int32 busCount = component->getBusCount(kAudio, direction);
        for (int32 i = 0; i < busCount; ++i)
        {
            SpeakerArrangement arrangement = 0;
            BusInfo info{};
            int32 channels = 0;
            // The processor's current arrangement is preferred. A bus it does not report falls
            // back to the component's bus info, and a bus that neither reports still gets an entry
            // with zero channels, so bus indices stay aligned.
            if (processor->getBusArrangement(direction, i, arrangement) == kResultOk)
                channels = SpeakerArr::getChannelCount(arrangement);
            else if (component->getBusInfo(kAudio, direction, i, info) == kResultOk)
                channels = info.channelCount;
            counts.push_back(channels);
        }
        return counts;
    };
    prepare(channelCounts(kInput), channelCounts(kOutput), maxBlockSize, sampleRate);
}

void HostProcessData::prepare(const std::vector<int32>& inputChannels,
                              const std::vector<int32>& outputChannels, int32 maxBlockSize, double sampleRate)
{
    // A negative block size becomes zero, giving channels that hold no samples.
    blockCapacity = std::max<int32>(maxBlockSize, 0);
    context.sampleRate = sampleRate;
    context.projectTimeSamples = 0;
    allocate(inputBuses, inputChannels);
    allocate(outputBuses, outputChannels);
    bindBuses();
}

void HostProcessData::allocate(std::vector<Bus>& buses, const std::vector<int32>& channelCounts)
{
    buses.assign(channelCounts.size(), Bus{});
    for (size_t b = 0; b < channelCounts.size(); ++b)
    {
        // A negative channel count means no channels. Each channel is sized to blockCapacity once,
        // and the pointer list is filled only afterwards, so the pointers stay valid until the
        // buses are reassigned.
        const auto count = static_cast<size_t>(std::max<int32>(channelCounts[b], 0));
        buses[b].channels.assign(count, std::vector<float>(static_cast<size_t>(blockCapacity), 0.0f));
        for (auto& channel : buses[b].channels)
            buses[b].pointers.push_back(channel.data());
    }
}

void HostProcessData::bindBuses()
{
    auto bind = [](std::vector<Bus>& buses, std::vector<AudioBusBuffers>& buffers)
    {
        buffers.assign(buses.size(), AudioBusBuffers{});
        for (size_t b = 0; b < buses.size(); ++b)
        {
            buffers[b].numChannels = static_cast<int32>(buses[b].pointers.size());
            // A bus without channels gets a null channel pointer rather than a pointer into an
            // empty vector.
            buffers[b].channelBuffers32 = buses[b].pointers.empty() ? nullptr : buses[b].pointers.data();
        }
    };
    bind(inputBuses, inputBuffers);
    bind(outputBuses, outputBuffers);

    data = ProcessData{};
    data.processMode = kOffline;
    data.symbolicSampleSize = kSample32;
    data.numInputs = static_cast<int32>(inputBuffers.size());
    data.numOutputs = static_cast<int32>(outputBuffers.size());
    data.inputs = inputBuffers.empty() ? nullptr : inputBuffers.data();
    data.outputs = outputBuffers.empty() ? nullptr : outputBuffers.data();
    data.inputParameterChanges = &inputChanges;
    data.outputParameterChanges = &outputChanges;
    data.inputEvents = &events;
    data.processContext = &context;
}

int32 HostProcessData::inputChannelCount(int32 bus) const
{
    return bus >= 0 && bus < inputBusCount()
               ? static_cast<int32>(inputBuses[static_cast<size_t>(bus)].channels.size())
               : 0;
}

int32 HostProcessData::outputChannelCount(int32 bus) const
{
    return bus >= 0 && bus < outputBusCount()
               ? static_cast<int32>(outputBuses[static_cast<size_t>(bus)].channels.size())
               : 0;
}

float* HostProcessData::input(int32 bus, int32 channel)
{
    if (channel < 0 || channel >= inputChannelCount(bus))
        return nullptr;
    return inputBuses[static_cast<size_t>(bus)].channels[static_cast<size_t>(channel)].data();
}

float* HostProcessData::output(int32 bus, int32 channel)
{
    if (channel < 0 || channel >= outputChannelCount(bus))
        return nullptr;
    return outputBuses[static_cast<size_t>(bus)].channels[static_cast<size_t>(channel)].data();
}

tresult HostProcessData::process(IAudioProcessor* processor, int32 numSamples)
{
    // The request is clamped to the prepared capacity: with maxBlockSize 512, a request for 1024
    // runs 512 samples and a negative one runs 0. The transport then advances by that clamped
    // count.
    data.numSamples = std::clamp<int32>(numSamples, 0, blockCapacity);
    // Output changes are emptied before the call so the plug-in writes into a fresh list. Input
    // changes and events are cleared only after it, so callers must queue them before calling
    // process.
    outputChanges.clear();
    const tresult result = processor->process(data);
    inputChanges.clear();
    events.clear();
    context.projectTimeSamples += data.numSamples;
    context.continousTimeSamples += data.numSamples;
    return result;
}
