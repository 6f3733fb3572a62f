/*
 * Lets tests drive the plug-in without a real host. Changes holds one PointQueue for each add or
 * addParameterData call, and each queue is a list of (sample offset, value) points that the
 * plug-in reads through the SDK interfaces. Block owns its input and output samples and wires
 * pointer arrays and bus structs into a ProcessData, which the test passes to process. narrow
 * turns SDK UTF-16 text into a std::string for comparisons.
 */
#pragma once
// Small host-side doubles for driving VST3Plugin directly: parameter changes with one queue per id,
// and an audio block with owned buffers.

#include "pluginterfaces/vst/ivstaudioprocessor.h"
#include "pluginterfaces/vst/ivstparameterchanges.h"

#include <cstring>
#include <string>
#include <vector>

namespace TestHost
{
using namespace Steinberg;
using namespace Steinberg::Vst;

// Objects live on the test's stack: reference counting is a no-op.
class PointQueue : public IParamValueQueue
{
  public:
    PointQueue(ParamID id, std::vector<std::pair<int32, ParamValue>> points)
        : id(id), points(std::move(points))
    {
    }
    tresult PLUGIN_API queryInterface(const TUID, void** obj) override
    {
        *obj = nullptr;
        return kNoInterface;
    }
    uint32 PLUGIN_API addRef() override { return 1; }
    uint32 PLUGIN_API release() override { return 1; }
    ParamID PLUGIN_API getParameterId() override { return id; }
    int32 PLUGIN_API getPointCount() override { return static_cast<int32>(points.size()); }
    // An index outside 0..count-1 returns kResultFalse and leaves offset and value as they were.
    tresult PLUGIN_API getPoint(int32 index, int32& offset, ParamValue& value) override
    {
        if (index < 0 || index >= getPointCount())
            return kResultFalse;
        offset = points[static_cast<size_t>(index)].first;
        value = points[static_cast<size_t>(index)].second;
        return kResultOk;
    }
    // Appends at the end without sorting by offset; index receives the new point's position.
    tresult PLUGIN_API addPoint(int32 offset, ParamValue value, int32& index) override
    {
        index = getPointCount();
        points.emplace_back(offset, value);
        return kResultOk;
    }

    ParamID id;
    std::vector<std::pair<int32, ParamValue>> points;
};

class Changes : public IParameterChanges
{
  public:
    tresult PLUGIN_API queryInterface(const TUID, void** obj) override
    {
        *obj = nullptr;
        return kNoInterface;
    }
    uint32 PLUGIN_API addRef() override { return 1; }
    uint32 PLUGIN_API release() override { return 1; }
    int32 PLUGIN_API getParameterCount() override { return static_cast<int32>(queues.size()); }
    IParamValueQueue* PLUGIN_API getParameterData(int32 index) override
    {
        // An out-of-range index gives nullptr instead of reading past the vector.
        return index >= 0 && index < getParameterCount() ? &queues[static_cast<size_t>(index)] : nullptr;
    }
    // Appends a new queue even if one already exists for this id, so the same id twice yields two
    // queues.
    IParamValueQueue* PLUGIN_API addParameterData(const ParamID& id, int32& index) override
    {
        index = getParameterCount();
        queues.emplace_back(id, std::vector<std::pair<int32, ParamValue>>{});
        // Points into the vector, so the next append can invalidate pointers returned earlier.
        return &queues.back();
    }
    // Builds a one-point queue at offset 0, so the value applies from the block's first sample.
    void add(ParamID id, ParamValue value)
    {
        queues.emplace_back(id, std::vector<std::pair<int32, ParamValue>>{{0, value}});
    }

    std::vector<PointQueue> queues;
};

// One stereo-in, stereo-out block with its own buffers.
struct Block
{
    // Input is filled with 0.25 and output with -7.0, so a test can tell untouched output from
    // samples that were written or copied through.
    explicit Block(int32 samples, int32 inChannels = 2, int32 outChannels = 2)
        : input(static_cast<size_t>(inChannels), std::vector<float>(static_cast<size_t>(samples), 0.25f)),
          output(static_cast<size_t>(outChannels), std::vector<float>(static_cast<size_t>(samples), -7.0f))
    {
        // The pointer arrays point into input and output, so a copy of a Block would still refer
        // to the original's buffers.
        for (auto& channel : input)
            inPointers.push_back(channel.data());
        for (auto& channel : output)
            outPointers.push_back(channel.data());
        inBus.numChannels = inChannels;
        inBus.channelBuffers32 = inPointers.data();
        outBus.numChannels = outChannels;
        outBus.channelBuffers32 = outPointers.data();
        // Only one bus in each direction is set up. Parameter changes and events stay unset until
        // a test assigns them.
        data.numSamples = samples;
        data.symbolicSampleSize = kSample32;
        data.numInputs = 1;
        data.numOutputs = 1;
        data.inputs = &inBus;
        data.outputs = &outBus;
    }

    std::vector<std::vector<float>> input;
    std::vector<std::vector<float>> output;
    std::vector<float*> inPointers;
    std::vector<float*> outPointers;
    AudioBusBuffers inBus;
    AudioBusBuffers outBus;
    ProcessData data;
};

// Keeps the low byte of each UTF-16 unit, so only ASCII text survives unchanged; a null pointer
// gives an empty string.
inline std::string narrow(const TChar* text)
{
    std::string result;
    for (; text && *text; ++text)
        result.push_back(static_cast<char>(*text & 0xFF));
    return result;
}
} // namespace TestHost
