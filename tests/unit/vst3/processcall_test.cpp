// What one process call hands the core and writes to the host's buffers: MIDI events made from the
// mapping parameters, host time from the process context, the last point of a change queue, output
// for every channel in the arrangements a host may choose, bypassed or not.
#include "plugincore.h"
#include "pluginfixture.h"
#include "testhost.h"
#include "vst3plugin.h"

#include "pluginterfaces/vst/ivstprocesscontext.h"
#include "pluginterfaces/vst/vstspeaker.h"
#include "public.sdk/source/common/memorystream.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

using namespace Steinberg;
using namespace Steinberg::Vst;
using namespace Steinberg::Vst::Ostra;
using TestHost::Block;
using TestHost::Changes;

namespace
{

// The block record is the core's own; its address as a member of the base reads it without a cast.
struct BlockView : PluginBase
{
    static constexpr BlockContext PluginBase::*record = &BlockView::blockContext;
};

class ProcessCall : public TestHost::PluginFixture<>
{
  protected:
    void arrange(SpeakerArrangement in, SpeakerArrangement out)
    {
        ASSERT_EQ(plugin->setBusArrangements(&in, 1, &out, 1), kResultOk);
        ProcessSetup setup{kRealtime, kSample32, 512, 48000.0};
        ASSERT_EQ(plugin->setupProcessing(setup), kResultOk);
        ASSERT_EQ(plugin->setActive(true), kResultOk);
    }

    // Block mode keeps each block's MIDI events and host time where a test can read them.
    const BlockContext& blockMode()
    {
        plugin->core()->description.processFrames = false;
        return (*plugin->core()).*BlockView::record;
    }
};

TEST_F(ProcessCall, MidiMappingParametersBecomeEventsAtTheFirstFrame)
{
    arrange(SpeakerArr::kStereo, SpeakerArr::kStereo);
    const BlockContext& block = blockMode();
    const struct
    {
        ParamID id;
        double value;
        uint32_t status, data1, data2;
    } cases[] = {
        {1007, 1.0, 0xB0, 7, 127},   {1007, 0.5, 0xB0, 7, 63},    {1000, 0.0, 0xB0, 0, 0},
        {1127, 1.0, 0xB0, 127, 127}, {1128, 1.0, 0xD0, 128, 127}, {1128, 0.25, 0xD0, 128, 31},
        {1129, 0.5, 0xE0, 0, 64},    {1129, 1.0, 0xE0, 127, 127}, {1129, 0.0, 0xE0, 0, 0},
    };
    for (const auto& c : cases)
    {
        Block audio(64);
        Changes changes;
        changes.add(c.id, c.value);
        audio.data.inputParameterChanges = &changes;
        ASSERT_EQ(plugin->process(audio.data), kResultOk);
        ASSERT_EQ(block.midiEvents.size(), 1u) << c.id << " at " << c.value;
        const MidiEventRecord& event = block.midiEvents[0];
        EXPECT_EQ(event.status, c.status) << c.id << " at " << c.value;
        EXPECT_EQ(event.data1, c.data1) << c.id << " at " << c.value;
        EXPECT_EQ(event.data2, c.data2) << c.id << " at " << c.value;
        EXPECT_EQ(event.channel, 0u);
        EXPECT_EQ(event.sampleOffset, 0u);
    }
    // The events live for one block.
    Block quiet(64);
    ASSERT_EQ(plugin->process(quiet.data), kResultOk);
    EXPECT_TRUE(block.midiEvents.empty());
}

TEST_F(ProcessCall, ProcessContextBecomesHostTime)
{
    arrange(SpeakerArr::kStereo, SpeakerArr::kStereo);
    const BlockContext& block = blockMode();
    const struct
    {
        TSamples projectTime;
        double tempo;
        int32 numerator, denominator;
        double seconds;
    } cases[] = {
        {0, 120.0, 4, 4, 0.0},
        {48000, 90.5, 3, 4, 1.0},
        {(TSamples(1) << 32) + 5, 140.0, 7, 8, static_cast<double>((TSamples(1) << 32) + 5) / 48000.0},
        {-4800, 60.0, 6, 8, 0.0}, // pre-roll before the project start
    };
    for (const auto& c : cases)
    {
        ProcessContext context{};
        context.state = ProcessContext::kTempoValid | ProcessContext::kTimeSigValid;
        context.sampleRate = 48000.0;
        context.projectTimeSamples = c.projectTime;
        context.tempo = c.tempo;
        context.timeSigNumerator = c.numerator;
        context.timeSigDenominator = c.denominator;
        Block audio(64);
        audio.data.processContext = &context;
        ASSERT_EQ(plugin->process(audio.data), kResultOk);
        EXPECT_EQ(block.bufferTime, c.seconds) << c.projectTime;
        EXPECT_EQ(block.tempo, c.tempo) << c.projectTime;
        EXPECT_EQ(block.timeSigNumerator, static_cast<double>(c.numerator)) << c.projectTime;
        EXPECT_EQ(block.timeSigDenominator, static_cast<uint32_t>(c.denominator)) << c.projectTime;
    }
    // Without a context the time is zero.
    Block audio(64);
    ASSERT_EQ(plugin->process(audio.data), kResultOk);
    EXPECT_EQ(block.bufferTime, 0.0);
    EXPECT_EQ(block.tempo, 0.0);
}

TEST_F(ProcessCall, OnlyTheLastPointOfAQueueCounts)
{
    arrange(SpeakerArr::kStereo, SpeakerArr::kStereo);
    Block audio(128);
    Changes changes;
    changes.queues.emplace_back(2, std::vector<std::pair<int32, ParamValue>>{{0, 0.2}, {100, 0.8}});
    audio.data.inputParameterChanges = &changes;
    ASSERT_EQ(plugin->process(audio.data), kResultOk);
    EXPECT_EQ(plugin->core()->parameterById(2)->plainValue(), 80.0f);
}

// A program change in the block puts the chosen preset's values into the core's parameters; the
// editor's page keeps its value; a change past the list selects its last preset.
TEST_F(ProcessCall, ProgramChangeAppliesThePresetToTheCore)
{
    arrange(SpeakerArr::kStereo, SpeakerArr::kStereo);
    PluginCore& core = *plugin->core();
    const uint32_t count = core.presetCount();
    ASSERT_GT(count, 2u);
    for (const auto& [normalized, program] : {std::pair{1.0 / (count - 1), 1u}, std::pair{1.0, count - 1},
                                              std::pair{7.5, count - 1}, std::pair{0.0, 0u}})
    {
        core.setParameterValueById(29, 2.0); // VIEW: Options
        Block audio(64);
        Changes changes;
        changes.add(kPresetParamID, normalized);
        audio.data.inputParameterChanges = &changes;
        ASSERT_EQ(plugin->process(audio.data), kResultOk);
        const PresetInfo* preset = core.presetAt(program);
        for (const PresetParameter& entry : preset->presetParameters)
            EXPECT_EQ(core.parameterById(entry.controlID)->plainValue(), static_cast<float>(entry.value))
                << preset->name << ", id " << entry.controlID;
        if (program != 0)
        {
            EXPECT_EQ(core.parameterById(29)->plainValue(), 2.0f) << preset->name;
        }
    }
}

TEST_F(ProcessCall, StereoInMonoOutPlaysTheLeftResult)
{
    arrange(SpeakerArr::kStereo, SpeakerArr::kMono);
    Changes settings;
    settings.add(8, 1.0); // InputChannel: Swap
    settings.add(10, 0.0);
    Block audio(64, 2, 1);
    for (int32 f = 0; f < 64; ++f)
    {
        audio.input[0][static_cast<size_t>(f)] = 0.01f * static_cast<float>(f);
        audio.input[1][static_cast<size_t>(f)] = -0.5f;
    }
    audio.data.inputParameterChanges = &settings;
    for (int i = 0; i < 4; ++i) // the core's refresh comes with the fourth block
    {
        ASSERT_EQ(plugin->process(audio.data), kResultOk);
        audio.data.inputParameterChanges = nullptr;
    }
    // Swap puts input 1 on the left, which the one output plays with the left volume (1.0).
    EXPECT_EQ(audio.output[0], audio.input[1]);
}

TEST_F(ProcessCall, EveryOutputChannelIsWrittenWhenBypassed)
{
    const struct
    {
        const char* name;
        SpeakerArrangement in, out;
        int32 inChannels, outChannels;
        std::vector<int> source; // input channel each output copies
    } cases[] = {
        {"mono to stereo", SpeakerArr::kMono, SpeakerArr::kStereo, 1, 2, {0, 0}},
        {"stereo to stereo", SpeakerArr::kStereo, SpeakerArr::kStereo, 2, 2, {0, 1}},
        {"stereo to mono", SpeakerArr::kStereo, SpeakerArr::kMono, 2, 1, {0}},
        {"mono to mono", SpeakerArr::kMono, SpeakerArr::kMono, 1, 1, {0}},
    };
    for (const auto& c : cases)
    {
        auto* instance = new VST3Plugin();
        ASSERT_EQ(instance->initialize(nullptr), kResultOk);
        SpeakerArrangement in = c.in, out = c.out;
        ASSERT_EQ(instance->setBusArrangements(&in, 1, &out, 1), kResultOk);
        Changes bypass;
        bypass.add(kBypassParamID, 1.0);
        Block audio(64, c.inChannels, c.outChannels);
        for (int32 ch = 0; ch < c.inChannels; ++ch)
            for (int32 f = 0; f < 64; ++f)
                audio.input[static_cast<size_t>(ch)][static_cast<size_t>(f)] =
                    static_cast<float>(ch + 1) * 0.1f;
        audio.data.inputParameterChanges = &bypass;
        ASSERT_EQ(instance->process(audio.data), kResultOk) << c.name;
        for (size_t ch = 0; ch < c.source.size(); ++ch)
            EXPECT_EQ(audio.output[ch], audio.input[static_cast<size_t>(c.source[ch])])
                << c.name << " " << ch;
        instance->terminate();
        instance->release();
    }
}

TEST_F(ProcessCall, ChannelsBeyondTheArrangementGetSilence)
{
    arrange(SpeakerArr::kStereo, SpeakerArr::kStereo);
    for (bool bypassed : {false, true})
    {
        Changes bypass;
        bypass.add(kBypassParamID, bypassed ? 1.0 : 0.0);
        Block audio(64, 2, 3); // the host hands a third output buffer
        audio.data.inputParameterChanges = &bypass;
        ASSERT_EQ(plugin->process(audio.data), kResultOk);
        EXPECT_EQ(audio.output[2], std::vector<float>(64, 0.0f)) << bypassed;
        EXPECT_EQ(audio.output[0], audio.input[0]) << bypassed;
    }
}

// The controller and the core read a stored list value outside its list as the same entry: the
// controller shows it, and the core plays exactly as with that entry stored.
TEST_F(ProcessCall, ListValuesOutsideTheListAgreeBetweenCoreAndController)
{
    MemoryStream saved;
    ASSERT_EQ(static_cast<IComponent*>(plugin)->getState(&saved), kResultOk);
    const std::vector<char> defaults(saved.getData(), saved.getData() + saved.getSize());
    // Record positions 6 and 7: InputChannel and OffOn.
    auto withLists = [&](double inputChannel, double offOn)
    {
        std::vector<char> bytes = defaults;
        std::memcpy(bytes.data() + 8 + 8 * 5, &inputChannel, 8);
        std::memcpy(bytes.data() + 8 + 8 * 6, &offOn, 8);
        return bytes;
    };
    auto render = [](VST3Plugin& instance, std::vector<char> bytes)
    {
        MemoryStream component(bytes.data(), static_cast<TSize>(bytes.size()));
        EXPECT_EQ(static_cast<IComponent*>(&instance)->setState(&component), kResultOk);
        MemoryStream controllerState(bytes.data(), static_cast<TSize>(bytes.size()));
        EXPECT_EQ(instance.setComponentState(&controllerState), kResultOk);
        Block audio(256);
        for (size_t f = 0; f < 256; ++f)
        {
            audio.input[0][f] = 0.3f * static_cast<float>(f % 17) / 17.0f;
            audio.input[1][f] = -0.2f * static_cast<float>(f % 5) / 5.0f;
        }
        for (int i = 0; i < 4; ++i) // the core's refresh comes with the fourth block
            EXPECT_EQ(instance.process(audio.data), kResultOk);
        return audio.output;
    };

    const auto hostile = render(*plugin, withLists(7.0, 2.0));
    String128 text{};
    ASSERT_EQ(plugin->getParamStringByValue(8, plugin->getParamNormalized(8), text), kResultOk);
    EXPECT_EQ(TestHost::narrow(text), "Swap");
    ASSERT_EQ(plugin->getParamStringByValue(39, plugin->getParamNormalized(39), text), kResultOk);
    EXPECT_EQ(TestHost::narrow(text), "SWITCH ON");

    auto* reference = new VST3Plugin();
    ASSERT_EQ(reference->initialize(nullptr), kResultOk);
    const auto expected = render(*reference, withLists(3.0, 1.0));
    EXPECT_EQ(hostile, expected);
    reference->terminate();
    reference->release();
}

} // namespace
