#pragma once
// The frame loop of PluginBase::renderBuffers, as a template over the core's type. PluginBase runs it
// with virtual frame calls; a final core runs it with its own type, so the compiler calls (and
// inlines) its renderFrame directly instead of through the table once per sample.
#include "pluginbase.h"

#include <algorithm>

namespace FrameLoop
{
// A channel array the host did not supply counts as no channels; the frame arrays hold at most
// PluginBase::kMaxFrameChannels, so wider buffers are cut there.
inline uint32_t usableChannels(float* const* channels, uint32_t count)
{
    return channels ? std::min(count, PluginBase::kMaxFrameChannels) : 0u;
}

inline bool allPresent(float* const* channels, uint32_t count)
{
    return std::all_of(channels, channels + count, [](const float* c) { return c != nullptr; });
}

// The shape of a frame loop, fixed at compile time so the common layouts copy their one or two
// channels without a loop. A count of kCountAtRunTime is read from the buffer instead.
constexpr uint32_t kCountAtRunTime = 0xFFFFFFFF;
template <bool Checked, bool Aux, uint32_t In, uint32_t Out> struct Shape
{
    static constexpr bool checked = Checked; // some channel pointer may be missing
    static constexpr bool aux = Aux;         // aux channels are copied
    static constexpr uint32_t inputs = In;
    static constexpr uint32_t outputs = Out;
};
} // namespace FrameLoop

template <class Core> bool PluginBase::renderFramesOf(Core& core, const BufferContext& buffer)
{
    using FrameLoop::kCountAtRunTime;
    using FrameLoop::Shape;
    float* const inputFrame = frameArrays.inputFrame;
    float* const outputFrame = frameArrays.outputFrame;
    float* const auxInputFrame = frameArrays.auxInputFrame;
    float* const auxOutputFrame = frameArrays.auxOutputFrame;

    const uint32_t inCount = FrameLoop::usableChannels(buffer.inputs, buffer.inputChannelCount);
    const uint32_t outCount = FrameLoop::usableChannels(buffer.outputs, buffer.outputChannelCount);
    const uint32_t auxInCount = FrameLoop::usableChannels(buffer.auxInputs, buffer.auxInputChannelCount);
    const uint32_t auxOutCount = FrameLoop::usableChannels(buffer.auxOutputs, buffer.auxOutputChannelCount);

    FrameContext frame;
    frame.inputFrame = inputFrame;
    frame.outputFrame = outputFrame;
    frame.auxInputFrame = auxInputFrame;
    frame.auxOutputFrame = auxOutputFrame;
    frame.inputChannelCount = inCount;
    frame.outputChannelCount = outCount;
    frame.auxInputChannelCount = auxInCount;
    frame.auxOutputChannelCount = auxOutCount;
    frame.ioConfig = buffer.ioConfig;
    frame.auxIoConfig = buffer.auxIoConfig;
    frame.hostTime = buffer.hostTime;
    frame.midiQueue = buffer.midiQueue;

    // Without a transport record the loop advances a scratch one: no test per frame.
    HostTimeInfo scratchTime;
    HostTimeInfo* const hostTime = buffer.hostTime ? buffer.hostTime : &scratchTime;
    const double secondsPerFrame = 1.0 / sampleRate;
    // The loop runs per sample, so everything about the channel layout is settled once per buffer:
    // the checked loop only runs when the host left a channel out, and the aux loops only when there
    // are aux channels. A fixed layout keeps its channel pointers in locals, read once per buffer.
    auto frameLoop = [&](auto shapeTag)
    {
        using LoopShape = decltype(shapeTag);
        constexpr bool checked = LoopShape::checked;
        constexpr bool fixedLayout =
            LoopShape::inputs != kCountAtRunTime && LoopShape::outputs != kCountAtRunTime;
        constexpr uint32_t kIns = fixedLayout ? LoopShape::inputs : kMaxFrameChannels;
        constexpr uint32_t kOuts = fixedLayout ? LoopShape::outputs : kMaxFrameChannels;
        const uint32_t ins = fixedLayout ? kIns : inCount;
        const uint32_t outs = fixedLayout ? kOuts : outCount;

        // Every frame array starts the buffer at zero, as far as anyone can read it: all of it for a
        // core that may read anything, else the input entries the core reads and the outputs copied out.
        if (Core::kFrameEntriesRead >= kMaxFrameChannels)
        {
            frameArrays = FrameArrays{};
        }
        else
        {
            std::fill_n(inputFrame, Core::kFrameEntriesRead, 0.0f);
            std::fill_n(auxInputFrame, Core::kFrameEntriesRead, 0.0f);
            std::fill_n(outputFrame, outs, 0.0f);
            std::fill_n(auxOutputFrame, LoopShape::aux ? auxOutCount : 0u, 0.0f);
        }

        core.beginBuffer(buffer);

        // Locals, so a call in between does not force them to be reloaded every frame.
        float* const* const inputs = buffer.inputs;
        float* const* const outputs = buffer.outputs;
        const float* heldInputs[fixedLayout ? kIns : 1] = {};
        float* heldOutputs[fixedLayout ? kOuts : 1] = {};
        if constexpr (fixedLayout)
        {
            std::copy_n(inputs, kIns, heldInputs);
            std::copy_n(outputs, kOuts, heldOutputs);
        }
        auto inputChannel = [&](uint32_t c) -> const float*
        { return fixedLayout ? heldInputs[c] : inputs[c]; };
        auto outputChannel = [&](uint32_t c) -> float* { return fixedLayout ? heldOutputs[c] : outputs[c]; };
        const uint32_t frameCount = buffer.frameCount;
        for (uint32_t f = 0; f < frameCount; ++f)
        {
            for (uint32_t c = 0; c < ins; ++c)
                inputFrame[c] = !checked || inputChannel(c) ? inputChannel(c)[f] : 0.0f;
            if (LoopShape::aux)
                for (uint32_t c = 0; c < auxInCount; ++c)
                    auxInputFrame[c] = !checked || buffer.auxInputs[c] ? buffer.auxInputs[c][f] : 0.0f;
            frame.currentFrame = f;
            core.renderFrame(frame);
            // Entry by entry: a core may have written them one by one, and a wider load over two
            // separate stores would wait for them to reach the cache.
            for (uint32_t c = 0; c < outs; ++c)
                if (!checked || outputChannel(c))
                    outputChannel(c)[f] = outputFrame[c];
            if (LoopShape::aux)
                for (uint32_t c = 0; c < auxOutCount; ++c)
                    if (!checked || buffer.auxOutputs[c])
                        buffer.auxOutputs[c][f] = auxOutputFrame[c];
            // A core that reads the transport record sees it advance after every frame.
            if (Core::kFramesReadHostTime)
            {
                hostTime->frameIndex += 1;
                hostTime->timeSeconds += secondsPerFrame;
            }
        }
        // For any other core one step after the last frame covers the whole buffer.
        if (!Core::kFramesReadHostTime)
        {
            hostTime->frameIndex += frameCount;
            hostTime->timeSeconds += static_cast<double>(frameCount) * secondsPerFrame;
        }
    };
    const bool present = FrameLoop::allPresent(buffer.inputs, inCount) &&
                         FrameLoop::allPresent(buffer.outputs, outCount) &&
                         FrameLoop::allPresent(buffer.auxInputs, auxInCount) &&
                         FrameLoop::allPresent(buffer.auxOutputs, auxOutCount);
    const bool aux = auxInCount != 0 || auxOutCount != 0;
    // A missing channel reads as silence and is not written.
    if (!present)
        frameLoop(Shape<true, true, kCountAtRunTime, kCountAtRunTime>{});
    else if (inCount == 2 && outCount == 2)
        aux ? frameLoop(Shape<false, true, 2, 2>{}) : frameLoop(Shape<false, false, 2, 2>{});
    else if (inCount == 1 && outCount == 2)
        aux ? frameLoop(Shape<false, true, 1, 2>{}) : frameLoop(Shape<false, false, 1, 2>{});
    else if (inCount == 1 && outCount == 1)
        aux ? frameLoop(Shape<false, true, 1, 1>{}) : frameLoop(Shape<false, false, 1, 1>{});
    else
        frameLoop(Shape<false, true, kCountAtRunTime, kCountAtRunTime>{});

    core.endBuffer(buffer);
    return true;
}
