#pragma once
// Drives a PluginCore the way the binding does: host-like buffers through renderBuffers, a host time
// record and a MIDI queue that records where it was asked to deliver.
#include "plugincore.h"
#include "threadcheck.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// Counts MIDI delivery calls, as the binding's queue would receive them.
class CountingMidiQueue : public IMidiEventQueue
{
  public:
    uint32_t eventCount() override { return 0; }
    bool fireMidiEvents(uint32_t offset) override
    {
        offsets.push_back(offset);
        return true;
    }
    std::vector<uint32_t> offsets;
};

// Two input and two output channels by default.
class CoreHarness
{
  public:
    explicit CoreHarness(IoCombination io = {kCFStereo, kCFStereo}) : ioConfig(io) {}

    // Runs empty buffers until the core's next refresh has happened.
    void refresh()
    {
        do
            render({}, {});
        while (core.buffersSinceRefresh() != 0);
    }

    // One buffer; returns the outputs. Samples the core does not write keep the marker -99.
    std::vector<std::vector<float>> render(std::vector<float> left, std::vector<float> right)
    {
        const auto frames = static_cast<uint32_t>(left.size());
        if (right.size() < left.size())
            right.resize(left.size(), 0.0f);
        std::vector<std::vector<float>> out(2, std::vector<float>(frames, -99.0f));
        float* inputs[] = {left.data(), right.data()};
        float* outputs[] = {out[0].data(), out[1].data()};
        BufferContext buffer;
        buffer.inputs = inputs;
        buffer.outputs = outputs;
        buffer.inputChannelCount = ioConfig.input;
        buffer.outputChannelCount = ioConfig.output;
        buffer.frameCount = frames;
        buffer.ioConfig = ioConfig;
        buffer.hostTime = &time;
        buffer.midiQueue = &midi;
        const ProcessingScope processing; // as the binding's processing call
        core.renderBuffers(buffer);
        return out;
    }

    // A long signal in host-sized buffers, both sides fed the same input.
    std::vector<std::vector<float>> renderInBlocks(const std::vector<float>& input,
                                                   std::size_t blockSize = 512)
    {
        std::vector<std::vector<float>> out(2);
        for (std::size_t start = 0; start < input.size(); start += blockSize)
        {
            const std::size_t end = start + blockSize < input.size() ? start + blockSize : input.size();
            const std::vector<float> block(input.begin() + static_cast<std::ptrdiff_t>(start),
                                           input.begin() + static_cast<std::ptrdiff_t>(end));
            const auto rendered = render(block, block);
            for (std::size_t channel = 0; channel < 2; ++channel)
                out[channel].insert(out[channel].end(), rendered[channel].begin(), rendered[channel].end());
        }
        return out;
    }

    void set(uint32_t id, double value) { core.setParameterValueById(id, value); }

    PluginCore core;
    IoCombination ioConfig;
    HostTimeInfo time;
    CountingMidiQueue midi;
};

// Reproducible white noise in -1..1.
inline std::vector<float> noise(std::size_t n, unsigned seed)
{
    std::vector<float> v(n);
    for (std::size_t i = 0; i < n; ++i)
    {
        seed = seed * 1664525u + 1013904223u;
        v[i] = static_cast<float>(seed >> 8) / 16777216.0f * 2.0f - 1.0f;
    }
    return v;
}
