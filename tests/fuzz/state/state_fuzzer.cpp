// Feeds arbitrary bytes to both state loaders, saves the state again and runs a few blocks: nothing
// may crash, read outside a buffer or produce a sample that is not finite. Every input starts from
// the same prepared instance with every setting back at its default; the delay lines may still hold
// the previous input's (finite) audio, which no setting's range depends on.
#include "preparedplugin.h"

#include "public.sdk/source/common/memorystream.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

using namespace Steinberg;
using namespace Steinberg::Vst;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    PreparedPlugin& prepared = PreparedPlugin::instance();
    prepared.restoreDefaults();

    MemoryStream input;
    int32 written = 0;
    if (size > 0)
        input.write(const_cast<uint8_t*>(data), static_cast<int32>(size), &written);
    input.seek(0, IBStream::kIBSeekSet, nullptr);
    prepared.component()->setState(&input);
    input.seek(0, IBStream::kIBSeekSet, nullptr);
    prepared.controller()->setComponentState(&input);

    MemoryStream output;
    if (prepared.component()->getState(&output) != kResultOk)
        __builtin_trap();

    // The core applies loaded values at its periodic refresh (every fourth block).
    constexpr int32 samples = 64;
    std::vector<float> in[2] = {std::vector<float>(samples), std::vector<float>(samples)};
    std::vector<float> out[2] = {std::vector<float>(samples), std::vector<float>(samples)};
    for (int32 i = 0; i < samples; ++i)
    {
        in[0][static_cast<size_t>(i)] = std::sin(0.1f * static_cast<float>(i));
        in[1][static_cast<size_t>(i)] = std::cos(0.07f * static_cast<float>(i));
    }
    float* inPointers[2] = {in[0].data(), in[1].data()};
    float* outPointers[2] = {out[0].data(), out[1].data()};
    AudioBusBuffers inBus;
    inBus.numChannels = 2;
    inBus.channelBuffers32 = inPointers;
    AudioBusBuffers outBus;
    outBus.numChannels = 2;
    outBus.channelBuffers32 = outPointers;
    ProcessData block;
    block.numSamples = samples;
    block.numInputs = 1;
    block.numOutputs = 1;
    block.inputs = &inBus;
    block.outputs = &outBus;
    for (int pass = 0; pass < 4; ++pass)
    {
        prepared.processor()->process(block);
        for (const auto& channel : out)
            for (float sample : channel)
                if (!std::isfinite(sample))
                    __builtin_trap();
    }
    return 0;
}
