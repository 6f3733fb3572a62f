/*
 * Drives a plug-in instance through an offline render. prepare fixes bus layouts, set-up and
 * activation and sizes the process buffers; setParameter queues values; run feeds an interleaved
 * input through the processor block by block into an interleaved output. prepare must succeed
 * before run, since run reads the bus and channel counts that the buffers took from the plug-in.
 */
#include "offlinerenderer.h"

#include "pluginterfaces/vst/vstspeaker.h"

#include <algorithm>
#include <cmath>
#include <cstring>

using namespace Steinberg;
using namespace Steinberg::Vst;

bool OfflineRenderer::prepare(int inputChannels, const RenderSettings& renderSettings, std::string& error)
{
    settings = renderSettings;
    if (settings.blockSize <= 0 || !(settings.sampleRate > 0.0) || !std::isfinite(settings.sampleRate))
    {
        error = "the block size and the sample rate must be positive";
        return false;
    }
    // One input channel asks for a mono bus; any other count, zero or more than two, asks for
    // stereo.
    SpeakerArrangement input = inputChannels == 1 ? SpeakerArr::kMono : SpeakerArr::kStereo;
    SpeakerArrangement output = SpeakerArr::kStereo;
    if (plugin.processor()->setBusArrangements(&input, 1, &output, 1) != kResultOk)
    {
        // A plug-in that keeps its own layout is still usable: the buffers follow its buses.
        input = SpeakerArr::kStereo;
        plugin.processor()->setBusArrangements(&input, 1, &output, 1);
    }
    if (plugin.setup(settings.sampleRate, settings.blockSize) != kResultOk)
    {
        error = "the plug-in refused the set-up";
        return false;
    }
    plugin.activate();
    buffers.prepare(plugin.component(), plugin.processor(), settings.blockSize, settings.sampleRate);
    if (buffers.outputBusCount() == 0 || buffers.outputChannelCount(0) == 0)
    {
        error = "the plug-in has no audio output";
        return false;
    }
    return true;
}

void OfflineRenderer::setParameter(ParamID id, ParamValue normalized)
{
    if (IEditController* controller = plugin.controller())
        controller->setParamNormalized(id, normalized);
    // Changes are held until run, which hands them all to the processor's input changes at once.
    pendingChanges.emplace_back(id, normalized);
}

bool OfflineRenderer::run(const AudioData& input, AudioData& output, const Progress& progress,
                          std::string& error)
{
    const int32 inputChannels = buffers.inputBusCount() > 0 ? buffers.inputChannelCount(0) : 0;
    const int32 outputChannels = buffers.outputChannelCount(0);
    const size_t totalFrames = input.frames();
    const auto blockSize = static_cast<size_t>(settings.blockSize);

    // They are queued before any block is processed, preroll included.
    for (const auto& change : pendingChanges)
        buffers.inputChanges.addChange(change.first, change.second);
    pendingChanges.clear();

    // Zeroes every channel of every input bus over the full block size, so buses the file never
    // fills stay silent and a short final block carries no samples left from the block before.
    auto clearInputs = [&]()
    {
        for (int32 bus = 0; bus < buffers.inputBusCount(); ++bus)
            for (int32 c = 0; c < buffers.inputChannelCount(bus); ++c)
                std::memset(buffers.input(bus, c), 0, blockSize * sizeof(float));
    };
    for (int32 i = 0; i < settings.prerollBlocks; ++i)
    {
        clearInputs();
        buffers.process(plugin.processor(), settings.blockSize);
    }

    // The sample rate is truncated to an integer: 44100.5 becomes 44100.
    output.sampleRate = static_cast<int>(settings.sampleRate);
    output.channels = outputChannels;
    output.samples.assign(totalFrames * static_cast<size_t>(outputChannels), 0.0f);
    for (size_t start = 0; start < totalFrames; start += blockSize)
    {
        // With 1000 frames and a block size of 512, the blocks hold 512 and then 488 frames.
        const size_t frames = std::min(blockSize, totalFrames - start);
        clearInputs();
        // A mono file feeds both channels of a stereo input bus.
        for (int32 c = 0; c < inputChannels && input.channels > 0; ++c)
        {
            float* channel = buffers.input(0, c);
            // Samples are interleaved; a mono file gives channel 0 to both bus channels, and of a
            // file with more channels than the bus only the first ones are read.
            const int sourceChannel = std::min<int>(c, input.channels - 1);
            for (size_t f = 0; f < frames; ++f)
                channel[f] = input.samples[(start + f) * static_cast<size_t>(input.channels) +
                                           static_cast<size_t>(sourceChannel)];
        }
        if (buffers.process(plugin.processor(), static_cast<int32>(frames)) != kResultOk)
        {
            error = "the plug-in's process call failed";
            return false;
        }
        for (int32 c = 0; c < outputChannels; ++c)
        {
            const float* channel = buffers.output(0, c);
            for (size_t f = 0; f < frames; ++f)
                output.samples[(start + f) * static_cast<size_t>(outputChannels) + static_cast<size_t>(c)] =
                    channel[f];
        }
        // progress receives the cumulative frame count, ending at totalFrames.
        if (progress)
            progress(start + frames, totalFrames);
    }
    return true;
}
