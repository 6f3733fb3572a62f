#pragma once
// Everything one process call needs: channel buffers for every audio bus, the block's parameter
// changes and events, and a running transport. Buffers are sized once, so blocks reuse them.

#include "hosteventlist.h"
#include "hostparameterchanges.h"

#include "pluginterfaces/vst/ivstaudioprocessor.h"
#include "pluginterfaces/vst/ivstcomponent.h"
#include "pluginterfaces/vst/ivstprocesscontext.h"

#include <vector>

class HostProcessData
{
  public:
    HostProcessData();

    // One buffer set per active audio bus of the component, channel counts from its arrangements.
    void prepare(Steinberg::Vst::IComponent* component, Steinberg::Vst::IAudioProcessor* processor,
                 Steinberg::int32 maxBlockSize, double sampleRate);
    // An explicit layout: channel counts per input and per output bus.
    void prepare(const std::vector<Steinberg::int32>& inputChannels,
                 const std::vector<Steinberg::int32>& outputChannels, Steinberg::int32 maxBlockSize,
                 double sampleRate);

    Steinberg::int32 inputBusCount() const { return static_cast<Steinberg::int32>(inputBuses.size()); }
    Steinberg::int32 outputBusCount() const { return static_cast<Steinberg::int32>(outputBuses.size()); }
    Steinberg::int32 inputChannelCount(Steinberg::int32 bus) const;
    Steinberg::int32 outputChannelCount(Steinberg::int32 bus) const;
    // Sample storage of one channel (maxBlockSize floats), null for a channel that does not exist.
    float* input(Steinberg::int32 bus, Steinberg::int32 channel);
    float* output(Steinberg::int32 bus, Steinberg::int32 channel);
    Steinberg::int32 maxBlockSize() const { return blockCapacity; }

    // Runs one block of numSamples (at most maxBlockSize): the queued input changes and events go
    // with it and are cleared afterwards, the output changes are fresh, the transport advances.
    Steinberg::tresult process(Steinberg::Vst::IAudioProcessor* processor, Steinberg::int32 numSamples);

    HostParameterChanges inputChanges;
    HostParameterChanges outputChanges;
    HostEventList events;
    Steinberg::Vst::ProcessContext context{};
    // The raw record, for callers that want to hand the plug-in unusual data.
    Steinberg::Vst::ProcessData data;

  private:
    struct Bus
    {
        std::vector<std::vector<float>> channels;
        std::vector<float*> pointers;
    };
    void allocate(std::vector<Bus>& buses, const std::vector<Steinberg::int32>& channelCounts);
    void bindBuses();

    std::vector<Bus> inputBuses;
    std::vector<Bus> outputBuses;
    std::vector<Steinberg::Vst::AudioBusBuffers> inputBuffers;
    std::vector<Steinberg::Vst::AudioBusBuffers> outputBuffers;
    Steinberg::int32 blockCapacity = 0;
};
