/*
 * Tests PluginBase through RecordingCore, a subclass that logs each hook the base calls and
 * doubles its inputs. The render helper stands in for the host binding: it opens a ProcessingScope
 * and calls renderBuffers. That call splits a BufferContext into frames or fixed-size blocks,
 * depending on description.processFrames, and advances the host time. The remaining tests drive
 * the parameter registry directly. They cover registration and lookup, buildUpdateLists followed
 * by refreshBoundVariables or stepParameterUpdates, automation read from an IParameterUpdateQueue,
 * copies, presets, rate resets and I/O format combinations.
 */
#include "pluginbase.h"
#include "threadcheck.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// The binding renders inside its processing call; these tests stand in for it.
bool render(PluginBase& core, const BufferContext& buffer)
{
    // The scope is held until renderBuffers returns, so it covers the whole buffer.
    const ProcessingScope processing;
    return core.renderBuffers(buffer);
}

// A minimal core that records what the base asks of it and echoes inputs to outputs.
class RecordingCore : public PluginBase
{
  public:
    struct Block
    {
        uint32_t index;
        uint32_t size;
        uint32_t start;
        // Compares all three fields, so whole vectors of blocks can be checked with EXPECT_EQ.
        bool operator==(const Block& o) const
        {
            return index == o.index && size == o.size && start == o.start;
        }
    };
    struct Change
    {
        uint32_t id;
        double value;
        // The flags are copied when the callback runs, so the record keeps the values seen at that
        // moment.
        ParameterChangeFlags flags;
    };

    bool renderFrame(FrameContext& frame) override
    {
        calls.push_back("frame");
        frames.push_back(frame.currentFrame);
        // Stops at the smaller of the two channel counts, and output channels beyond the inputs
        // keep whatever the base put there.
        for (uint32_t c = 0; c < frame.outputChannelCount && c < frame.inputChannelCount; ++c)
            frame.outputFrame[c] = frame.inputFrame[c] * gain;
        // Called once per frame, so in frame mode smoothing and queued automation advance one step
        // per sample.
        stepParameterUpdates();
        return true;
    }
    bool onParameterChanged(uint32_t id, double value, ParameterChangeFlags& flags) override
    {
        changes.push_back({id, value, flags});
        return true;
    }
    bool beginBuffer(const BufferContext&) override
    {
        calls.push_back("begin");
        return true;
    }
    bool endBuffer(const BufferContext&) override
    {
        calls.push_back("end");
        return true;
    }
    bool beginBlock(IMidiEventQueue*) override
    {
        calls.push_back("beginBlock");
        return true;
    }
    bool renderBlock(BlockContext& block) override
    {
        calls.push_back("block");
        blocks.push_back({block.blockIndex, block.blockSize, block.blockStart});
        return true;
    }

    // Writes the base's block size directly, and the next rendered buffer is split by it.
    void setBlockSize(uint32_t size) { blockContext.blockSize = size; }

    // Doubles every sample, so an output shows that its frame went through renderFrame.
    float gain = 2.0f;
    std::vector<std::string> calls;
    std::vector<uint32_t> frames;
    std::vector<Block> blocks;
    std::vector<Change> changes;
};

// Hands out a fixed list of normalised values, one per call.
class ScriptedQueue : public IParameterUpdateQueue
{
  public:
    explicit ScriptedQueue(std::vector<double> v) : values(std::move(v)) {}
    uint32_t parameterIdOfQueue() override { return 0; }
    // Never supplies a value, so nextValue is the only source of automation here.
    bool valueAtOffset(int32_t, double, double&) override { return false; }
    bool nextValue(double& out) override
    {
        // Counted before the bounds check, so a failed read past the end of the list still counts.
        ++reads;
        if (next >= values.size())
            return false;
        out = values[next++];
        return true;
    }
    std::vector<double> values;
    std::size_t next = 0;
    int reads = 0;
};

std::vector<RecordingCore::Block> renderBlocksOf(RecordingCore& core, uint32_t frames)
{
    // Cleared first, so the result holds only this buffer's blocks.
    core.blocks.clear();
    BufferContext buffer;
    // Has no channel arrays, because only the block split is under test.
    buffer.frameCount = frames;
    render(core, buffer);
    return core.blocks;
}
} // namespace

TEST(PluginBase, ConstructedDefaults)
{
    RecordingCore core;
    EXPECT_EQ(core.sampleRate, 44100.0);
    EXPECT_EQ(core.sampleFormatCode, 16u);
    EXPECT_EQ(core.description.pluginName, "Long Plugin Name");
    EXPECT_TRUE(core.description.processFrames);
    EXPECT_FALSE(core.description.sampleAccurateAutomation);
    EXPECT_EQ(core.parameterCount(), 0u);
    EXPECT_EQ(core.presetCount(), 0u);
}

TEST(PluginBase, ZeroFramesCallOnlyBeginAndEndInBothModes)
{
    for (bool frameMode : {true, false})
    {
        RecordingCore core;
        core.description.processFrames = frameMode;
        BufferContext buffer;
        // A default BufferContext has no frames, so the log should hold only the begin and end
        // calls.
        render(core, buffer);
        EXPECT_EQ(core.calls, (std::vector<std::string>{"begin", "end"})) << "frame mode " << frameMode;
    }
}

TEST(PluginBase, FrameLoopCopiesChannelsAndAdvancesHostTime)
{
    RecordingCore core;
    core.sampleRate = 48000.0;
    std::vector<float> inL{1, 2, 3, 4, 5}, inR{-1, -2, -3, -4, -5}, outL(5, 0.0f), outR(5, 0.0f);
    float* inputs[] = {inL.data(), inR.data()};
    float* outputs[] = {outL.data(), outR.data()};
    HostTimeInfo time;
    time.frameIndex = 1000;
    time.timeSeconds = 2.0;
    BufferContext buffer;
    buffer.inputs = inputs;
    buffer.outputs = outputs;
    buffer.inputChannelCount = 2;
    buffer.outputChannelCount = 2;
    buffer.frameCount = 5;
    buffer.hostTime = &time;
    render(core, buffer);

    // currentFrame counts from 0 within the buffer.
    EXPECT_EQ(core.frames, (std::vector<uint32_t>{0, 1, 2, 3, 4}));
    EXPECT_EQ(outL, (std::vector<float>{2, 4, 6, 8, 10}));
    EXPECT_EQ(outR, (std::vector<float>{-2, -4, -6, -8, -10}));
    // Host time advances by the buffer's length: 1000 + 5 frames and 2 s + 5/48000 s.
    EXPECT_EQ(time.frameIndex, 1005u);
    EXPECT_NEAR(time.timeSeconds, 2.0 + 5.0 / 48000.0, 1e-12);
    EXPECT_EQ(core.calls.front(), "begin");
    EXPECT_EQ(core.calls.back(), "end");
}

TEST(PluginBase, MissingChannelsReadAsSilenceAndAreNotWritten)
{
    RecordingCore core;
    std::vector<float> in(4, 1.0f), out(4, 9.0f);
    float* inputs[] = {nullptr, in.data()};
    float* outputs[] = {out.data(), nullptr};
    BufferContext buffer;
    buffer.inputs = inputs;
    buffer.outputs = outputs;
    buffer.inputChannelCount = 2;
    buffer.outputChannelCount = 2;
    buffer.frameCount = 4;
    render(core, buffer);
    // Channel 0's null input reads as 0, so 0 × 2 overwrites the 9s, while channel 1's null output
    // is never written.
    EXPECT_EQ(out, (std::vector<float>(4, 0.0f)));

    // No channel arrays at all, and no host time: frames still run, nothing is touched.
    BufferContext bare;
    bare.inputChannelCount = 2;
    bare.outputChannelCount = 2;
    bare.frameCount = 3;
    core.frames.clear();
    render(core, bare);
    // Frames still run with no arrays at all.
    EXPECT_EQ(core.frames.size(), 3u);
}

TEST(PluginBase, MoreChannelsThanTheFrameArraysHoldAreCut)
{
    RecordingCore core;
    // Eight more channels than the frame arrays hold, for main and aux, inputs and outputs.
    const uint32_t channels = PluginBase::kMaxFrameChannels + 8;
    std::vector<std::vector<float>> in(channels, std::vector<float>(2, 1.0f));
    std::vector<std::vector<float>> out(channels, std::vector<float>(2, 7.0f));
    std::vector<std::vector<float>> auxOut(channels, std::vector<float>(2, 7.0f));
    std::vector<float*> inputs, outputs, auxOutputs;
    for (uint32_t c = 0; c < channels; ++c)
    {
        inputs.push_back(in[c].data());
        outputs.push_back(out[c].data());
        auxOutputs.push_back(auxOut[c].data());
    }
    BufferContext buffer;
    buffer.inputs = inputs.data();
    buffer.outputs = outputs.data();
    buffer.auxInputs = inputs.data();
    buffer.auxOutputs = auxOutputs.data();
    buffer.inputChannelCount = channels;
    buffer.outputChannelCount = channels;
    buffer.auxInputChannelCount = channels;
    buffer.auxOutputChannelCount = channels;
    buffer.frameCount = 2;
    render(core, buffer);
    // The last channel inside kMaxFrameChannels gets 1 × 2, and the first one past it keeps its 7.
    EXPECT_EQ(out[PluginBase::kMaxFrameChannels - 1][1], 2.0f);
    EXPECT_EQ(out[PluginBase::kMaxFrameChannels][1], 7.0f) << "channels past the frame arrays stay untouched";
    // RecordingCore never writes aux outputs, yet within range the base writes the frame's aux
    // slot back as 0.
    EXPECT_EQ(auxOut[PluginBase::kMaxFrameChannels - 1][1], 0.0f);
    EXPECT_EQ(auxOut[PluginBase::kMaxFrameChannels][1], 7.0f);
}

TEST(PluginBase, BlockLoopSplitsBuffersIntoConfiguredBlocks)
{
    using B = RecordingCore::Block;
    RecordingCore core;
    core.description.processFrames = false;
    // With the default size of 64, 100 frames give one full block at 0 and a 36-frame remainder
    // starting at 64.
    EXPECT_EQ(renderBlocksOf(core, 100), (std::vector<B>{{0, 64, 0}, {1, 36, 64}}));
    EXPECT_EQ(renderBlocksOf(core, 100), (std::vector<B>{{0, 64, 0}, {1, 36, 64}}))
        << "size 64 stays configured";
    // 128 divides evenly into two full blocks with no remainder.
    EXPECT_EQ(renderBlocksOf(core, 128), (std::vector<B>{{0, 64, 0}, {1, 64, 64}}));
    EXPECT_EQ(renderBlocksOf(core, 10), (std::vector<B>{{0, 10, 0}}));

    core.setBlockSize(0);
    EXPECT_EQ(renderBlocksOf(core, 10), (std::vector<B>{{0, 10, 0}})) << "size 0: one remainder block";
}

TEST(PluginBase, RegistryLookupAndDuplicateIds)
{
    RecordingCore core;
    auto* first = new PluginParameter(5, "First", "", ValueKind::Double, 0, 1, 0, Taper::Linear, 2);
    auto* second = new PluginParameter(5, "Second", "", ValueKind::Double, 0, 1, 0, Taper::Linear, 2);
    // registerParameter returns the new entry's index, and it accepts a duplicate id.
    EXPECT_EQ(core.registerParameter(first), 0u);
    EXPECT_EQ(core.registerParameter(second), 1u);
    // Lookup by id returns the first parameter registered with that id.
    EXPECT_EQ(core.parameterById(5), first);
    EXPECT_EQ(core.parameterAt(1), second);
    EXPECT_EQ(core.parameterAt(2), nullptr);
    EXPECT_EQ(core.parameterById(6), nullptr);
    // A null parameter is refused with 0xFFFFFFFF.
    EXPECT_EQ(core.registerParameter(nullptr), 0xFFFFFFFFu);

    core.setParameterValueById(5, 0.75);
    EXPECT_EQ(first->plainValue(), 0.75f);
    core.setParameterValueById(77, 0.5); // unknown ids are ignored
    EXPECT_EQ(core.setParameterAttributeById(77, ParameterAttribute::fromUInt(6, 1)), 0u);
    // Returns how many parameters took the attribute: none for the unknown id, and one for id 5
    // even though two parameters share it.
    EXPECT_EQ(core.setParameterAttributeById(5, ParameterAttribute::fromUInt(6, 1)), 1u);
}

TEST(PluginBase, FindNextParameterOfKindVisitsEachMatchOnce)
{
    RecordingCore core;
    core.registerParameter(new PluginParameter(1, "a", "", ValueKind::Double, 0, 1, 0, Taper::Linear, 2));
    // This constructor form gives a Meter, so ids 2 and 4 are the only matches.
    core.registerParameter(new PluginParameter(2, "m1", 10.0, 500.0, 2, false));
    core.registerParameter(new PluginParameter(3, "b", std::string("x,y"), "x"));
    core.registerParameter(new PluginParameter(4, "m2", 10.0, 500.0, 2, false));

    std::vector<uint32_t> found;
    uint32_t position = 0;
    // position is a cursor that each call advances past the match it returns, and the loop ends on
    // nullptr.
    while (PluginParameter* p = core.findNextParameterOfKind(position, ValueKind::Meter))
        found.push_back(p->id);
    EXPECT_EQ(found, (std::vector<uint32_t>{2, 4}));
    // After the last match the cursor is left at 0xFFFFFFFF, and with no match at all the first
    // call already sets it there.
    EXPECT_EQ(position, 0xFFFFFFFFu);

    position = 0;
    EXPECT_EQ(core.findNextParameterOfKind(position, ValueKind::Int), nullptr);
    EXPECT_EQ(position, 0xFFFFFFFFu);
}

TEST(PluginBase, RefreshPushesBoundVariablesAndSkipsUnboundOnes)
{
    RecordingCore core;
    double a = 0.0;
    int32_t b = 0;
    auto* pa = new PluginParameter(1, "a", "", ValueKind::Double, 0, 1, 0.25, Taper::Linear, 2);
    pa->bindVariable(&a);
    // A list parameter with three entries, whose value is an index, so 2.0 reaches the bound int
    // as 2.
    auto* pb = new PluginParameter(2, "b", std::string("x,y,z"), "x");
    pb->bindVariable(&b);
    core.registerParameter(pa);
    // Has no bound variable, so refresh skips it and reports no change for it.
    core.registerParameter(new PluginParameter(3, "free", "", ValueKind::Double, 0, 1, 0, Taper::Linear, 2));
    core.registerParameter(pb);
    // Built after every registration and before any refresh or step, as each test here does.
    core.buildUpdateLists();

    core.setParameterValueById(1, 0.5);
    core.setParameterValueById(2, 2.0);
    core.refreshBoundVariables();
    EXPECT_EQ(a, 0.5);
    EXPECT_EQ(b, 2);
    // Only the two bound parameters reach onParameterChanged, in registration order.
    ASSERT_EQ(core.changes.size(), 2u);
    EXPECT_EQ(core.changes[0].id, 1u);
    EXPECT_EQ(core.changes[1].id, 2u);
    EXPECT_EQ(core.changes[1].value, 2.0);
    EXPECT_TRUE(core.changes[0].flags.fromPeriodicRefresh);
    EXPECT_TRUE(core.changes[0].flags.variableUpdated);
    EXPECT_FALSE(core.changes[0].flags.fromSmoother);
}

TEST(PluginBase, AutomationQueuesAreReadOnlyInSampleAccurateModeAndPreemptSmoothing)
{
    RecordingCore core;
    double value = 0.0;
    auto* automated = new PluginParameter(1, "a", "", ValueKind::Double, 0, 10, 0, Taper::Linear, 2);
    automated->bindVariable(&value);
    auto* smoothed = new PluginParameter(2, "s", "", ValueKind::Double, 0, 1, 0, Taper::Linear, 2);
    smoothed->smoothingOn = true;
    core.registerParameter(automated);
    core.registerParameter(smoothed);
    core.buildUpdateLists();
    ScriptedQueue queue({0.5});
    automated->setUpdateQueue(&queue);
    // Sets the target, which each step then moves the plain value towards.
    smoothed->setPlainValue(1.0); // its target

    // Off: the queue is never read; the step only smooths.
    EXPECT_TRUE(core.stepParameterUpdates());
    EXPECT_EQ(queue.reads, 0);
    ASSERT_EQ(core.changes.size(), 1u);
    EXPECT_EQ(core.changes[0].id, 2u);
    EXPECT_TRUE(core.changes[0].flags.fromSmoother);

    // On: a value from the queue goes to the parameter and its variable, and smoothing waits.
    core.description.sampleAccurateAutomation = true;
    core.changes.clear();
    const float smoothedBefore = smoothed->plainValue();
    EXPECT_TRUE(core.stepParameterUpdates());
    // The queue's normalised 0.5 on a 0..10 range gives the plain value 5.0.
    EXPECT_EQ(value, 5.0);
    ASSERT_EQ(core.changes.size(), 1u);
    EXPECT_EQ(core.changes[0].id, 1u);
    EXPECT_TRUE(core.changes[0].flags.fromAutomationQueue);
    EXPECT_TRUE(core.changes[0].flags.variableUpdated);
    // In a step where the queue delivered a value, the smoother does not run.
    EXPECT_EQ(smoothed->plainValue(), smoothedBefore);

    // Queue exhausted: smoothing resumes.
    core.changes.clear();
    // The queue's list is used up, so nextValue fails and the step falls back to smoothing.
    EXPECT_TRUE(core.stepParameterUpdates());
    ASSERT_EQ(core.changes.size(), 1u);
    EXPECT_EQ(core.changes[0].id, 2u);
}

TEST(PluginBase, CopyParameterListMakesIndependentCopies)
{
    RecordingCore core;
    auto* p = new PluginParameter(1, "a", "", ValueKind::Double, 0, 1, 0.5, Taper::Linear, 2);
    p->smoothingOn = true;
    core.registerParameter(p);
    core.registerParameter(new PluginParameter(2, "b", std::string("x,y"), "y"));

    // Passing true strips smoothing from the copies, while false keeps it, as the last check
    // shows.
    auto copies = core.copyParameterList(true);
    ASSERT_EQ(copies.size(), 2u);
    EXPECT_EQ(copies[0]->id, 1u);
    EXPECT_FALSE(copies[0]->smoothingOn);
    EXPECT_TRUE(p->smoothingOn);
    // The list default y is entry 1 of x,y, so its plain value is 1.0.
    EXPECT_EQ(copies[1]->plainValue(), 1.0f);
    copies[0]->setPlainValue(0.9);
    // Changing a copy leaves the registered parameter unchanged.
    EXPECT_EQ(p->plainValue(), 0.5f);
    EXPECT_TRUE(core.copyParameterList(false)[0]->smoothingOn);
}

TEST(PluginBase, PresetsAndPresetParameters)
{
    RecordingCore core;
    std::vector<PresetParameter> values;
    // initPresetParameters fails while no parameter is registered.
    EXPECT_FALSE(core.initPresetParameters(values)) << "no parameters registered";
    core.registerParameter(new PluginParameter(1, "a", "", ValueKind::Double, 0, 1, 0.5, Taper::Linear, 2));
    core.registerParameter(new PluginParameter(2, "b", std::string("x,y"), "y"));
    EXPECT_TRUE(core.initPresetParameters(values));
    ASSERT_EQ(values.size(), 2u);
    EXPECT_EQ(values[1].controlID, 2u);
    EXPECT_EQ(values[1].value, 1.0);

    // Entries are matched by controlID, not by position.
    EXPECT_TRUE(PluginBase::setPresetParameter(values, 1, 0.25));
    EXPECT_EQ(values[0].value, 0.25);
    const std::vector<PresetParameter> before = values;
    // An unknown controlID fails and changes no entry.
    EXPECT_FALSE(PluginBase::setPresetParameter(values, 9, 1.0));
    EXPECT_EQ(values[0].value, before[0].value);
    EXPECT_EQ(values[1].value, before[1].value);

    auto* preset = new PresetInfo{0, "First", values};
    // Returns the preset count after adding.
    EXPECT_EQ(core.addPreset(preset), 1u);
    EXPECT_EQ(core.presetAt(0), preset);
    EXPECT_EQ(core.presetName(0), "First");
    EXPECT_EQ(core.presetAt(1), nullptr);
    // An index out of range gives nullptr and an empty name.
    EXPECT_EQ(core.presetName(1), "");
}

TEST(PluginBase, ResetForRateRecomputesEverySmoother)
{
    RecordingCore core;
    auto* p = new PluginParameter(1, "a", "", ValueKind::Double, 0, 1, 0, Taper::Linear, 2);
    core.registerParameter(p, 44100.0);
    const double before = p->smootherState().coefficient;
    ResetRequest request;
    request.sampleRate = 96000.0;
    EXPECT_TRUE(core.resetForRate(request));
    // Only the direction is checked: the coefficient grows when the rate goes from 44100 to 96000.
    EXPECT_GT(p->smootherState().coefficient, before);
}

TEST(PluginBase, IoCombinationQueries)
{
    RecordingCore core;
    // Each add returns the number of combinations held so far.
    EXPECT_EQ(core.addIoCombination({kCFMono, kCFStereo}), 1u);
    EXPECT_EQ(core.addIoCombination({kCFStereo, kCFStereo}), 2u);
    EXPECT_EQ(core.addAuxIoCombination({kCFMono, kCFNone}), 1u);
    EXPECT_TRUE(core.supportsInputFormat(kCFMono));
    // Mono appears only as an input, and 5.1 appears in neither list.
    EXPECT_FALSE(core.supportsOutputFormat(kCFMono));
    EXPECT_FALSE(core.supportsInputFormat(kCF5p1));
}
