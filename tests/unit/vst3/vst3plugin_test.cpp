/*
 * Tests the VST3 binding by calling its interfaces directly, with no host: buses and their names,
 * the host parameter list, lifecycle, bus arrangements, set-up checks, tail length, controller
 * clamping, presets, MIDI controller mapping, the component state record, process on awkward
 * blocks, and the class factory. Most cases use the fixture's instance, which is already
 * initialized. The helpers save the state into a byte vector, overwrite single doubles in it and
 * load it back through a MemoryStream. As these tests read it, the record is an 8-byte header, 16
 * doubles, then 2 bytes, the first of which holds bypass.
 */
#include "cpluginfactory.h"
#include "pluginclassinfo.h"
#include "plugincore.h"
#include "pluginfixture.h"
#include "testhost.h"
#include "vst3plugin.h"

#include "public.sdk/source/common/memorystream.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

using namespace Steinberg;
using namespace Steinberg::Vst;
using namespace Steinberg::Vst::Ostra;
using TestHost::Block;
using TestHost::Changes;

namespace
{

// Exposes what the host cannot read back directly: the stored set-up.
class TestPlugin : public VST3Plugin
{
  public:
    // processSetup is the binding's stored set-up; reading it shows whether a refused
    // setupProcessing left it alone.
    const ProcessSetup& storedSetup() const { return processSetup; }
};

class VST3PluginTest : public TestHost::PluginFixture<TestPlugin>
{
  protected:
    std::string busName(BusDirection dir, int32 index, MediaType type = kAudio)
    {
        BusInfo info{};
        if (component()->getBusInfo(type, dir, index, info) != kResultOk)
            return "<none>";
        return TestHost::narrow(info.name);
    }

    // A failing ASSERT here only returns from this helper, and the calling test goes on running.
    void setupAndActivate(double rate = 48000.0, int32 maxBlock = 512)
    {
        ProcessSetup setup{kRealtime, kSample32, maxBlock, rate};
        ASSERT_EQ(processor()->setupProcessing(setup), kResultOk);
        ASSERT_EQ(component()->setActive(true), kResultOk);
    }

    // Copies getState's bytes out of the stream so a test can edit the record before loading it.
    std::vector<uint8_t> savedState()
    {
        MemoryStream stream;
        EXPECT_EQ(component()->getState(&stream), kResultOk);
        const auto* bytes = reinterpret_cast<const uint8_t*>(stream.getData());
        return std::vector<uint8_t>(bytes, bytes + stream.getSize());
    }

    tresult loadState(const std::vector<uint8_t>& bytes)
    {
        MemoryStream stream;
        int32 written = 0;
        // An empty vector writes nothing, which hands setState an empty stream.
        if (!bytes.empty())
            stream.write(const_cast<uint8_t*>(bytes.data()), static_cast<int32>(bytes.size()), &written);
        // Writing leaves the cursor at the end; rewinding lets setState read from the first byte.
        stream.seek(0, IBStream::kIBSeekSet, nullptr);
        return component()->setState(&stream);
    }

    // Skips the 8-byte header. Index 3 lands on bytes 32 to 39 (8 + 8 * 3 = 32).
    static void putDouble(std::vector<uint8_t>& bytes, size_t index, double value)
    {
        std::memcpy(bytes.data() + 8 + 8 * index, &value, sizeof value);
    }

    // Dereferences the core without a check, so it needs an initialized instance.
    PluginCore& core() { return *plugin->core(); }
};

TEST_F(VST3PluginTest, InitializeBuildsBusesAndHostParameters)
{
    EXPECT_EQ(busName(kInput, 0), "Stereo Input");
    EXPECT_EQ(busName(kInput, 1), "AuxInput");
    EXPECT_EQ(busName(kOutput, 0), "Stereo Output");
    EXPECT_EQ(busName(kInput, 0, kEvent), "Event Input");
    BusInfo events{};
    ASSERT_EQ(component()->getBusInfo(kEvent, kInput, 0, events), kResultOk);
    EXPECT_EQ(events.channelCount, 16);
    BusInfo aux{};
    ASSERT_EQ(component()->getBusInfo(kAudio, kInput, 1, aux), kResultOk);
    EXPECT_EQ(aux.busType, kAux);

    // 16 core parameters, 130 MIDI mapping parameters, bypass and the preset selector.
    ASSERT_EQ(controller()->getParameterCount(), 148);
    ParameterInfo info{};
    // The last two host indices follow the 16 core parameters and the 130 mapping ones: 16 + 130 =
    // 146 is bypass and 147 is the preset selector.
    ASSERT_EQ(controller()->getParameterInfo(146, info), kResultOk);
    EXPECT_EQ(TestHost::narrow(info.title), "Bypass");
    EXPECT_EQ(info.flags, ParameterInfo::kCanAutomate | ParameterInfo::kIsBypass);
    ASSERT_EQ(controller()->getParameterInfo(147, info), kResultOk);
    EXPECT_EQ(TestHost::narrow(info.title), "MyPresets");
    EXPECT_EQ(info.id, kPresetParamID);
    // Index 16 + 7 is the mapping parameter for controller 7, and its default is the top of its
    // range.
    ASSERT_EQ(controller()->getParameterInfo(16 + 7, info), kResultOk);
    EXPECT_EQ(TestHost::narrow(info.title), "midiCC_7");
    EXPECT_EQ(info.defaultNormalizedValue, 1.0);
}

TEST_F(VST3PluginTest, SecondInitializeIsRefusedAndKeepsTheRunningSet)
{
    PluginCore* first = plugin->core();
    // Refusing a second initialize must keep the same core object and the full list of 148
    // parameters.
    EXPECT_EQ(plugin->initialize(nullptr), kResultFalse);
    EXPECT_EQ(plugin->core(), first);
    EXPECT_EQ(controller()->getParameterCount(), 148);
}

TEST_F(VST3PluginTest, ControllerStateIsSeparateFromComponentState)
{
    MemoryStream stream;
    // The controller's own state calls are unimplemented and write nothing to the stream.
    EXPECT_EQ(controller()->getState(&stream), kNotImplemented);
    EXPECT_EQ(controller()->setState(&stream), kNotImplemented);
    EXPECT_EQ(stream.getSize(), 0);
    EXPECT_EQ(component()->getState(&stream), kResultOk);
    // Only the component writes the record: 8 + 128 + 2 = 138 bytes.
    EXPECT_EQ(stream.getSize(), 8 + 8 * 16 + 2);
}

TEST(VST3PluginLifecycle, RepeatedInitializeTerminateAndSeveralInstances)
{
    std::vector<VST3Plugin*> alive;
    for (int i = 0; i < 3; ++i)
    {
        alive.push_back(new VST3Plugin());
        ASSERT_EQ(alive.back()->initialize(nullptr), kResultOk);
    }
    // Twenty-five cycles rotate over three instances, so instance 0 is terminated and
    // re-initialized 9 times and the other two 8 times each, while the rest stay alive.
    for (int cycle = 0; cycle < 25; ++cycle)
    {
        VST3Plugin* plugin = alive[static_cast<size_t>(cycle) % alive.size()];
        ASSERT_EQ(plugin->terminate(), kResultOk);
        ASSERT_EQ(plugin->initialize(nullptr), kResultOk);
        EXPECT_EQ(static_cast<IEditController*>(plugin)->getParameterCount(), 148);
    }
    for (VST3Plugin* plugin : alive)
    {
        plugin->terminate();
        plugin->terminate(); // a second terminate finds nothing left to free
        plugin->release();
    }
    // A host may also release without terminate.
    auto* unterminated = new VST3Plugin();
    ASSERT_EQ(unterminated->initialize(nullptr), kResultOk);
    unterminated->release();
}

TEST_F(VST3PluginTest, BusArrangements)
{
    SpeakerArrangement mono = SpeakerArr::kMono;
    SpeakerArrangement stereo = SpeakerArr::kStereo;
    SpeakerArrangement surround = SpeakerArr::k51;

    // An accepted mono pair renames both main buses to match.
    EXPECT_EQ(processor()->setBusArrangements(&mono, 1, &mono, 1), kResultOk);
    EXPECT_EQ(busName(kInput, 0), "Mono Input");
    EXPECT_EQ(busName(kOutput, 0), "Mono Output");
    EXPECT_EQ(component()->getBusCount(kAudio, kInput), 1);

    // A format the core rejects leaves the buses as they were.
    EXPECT_EQ(processor()->setBusArrangements(&stereo, 1, &surround, 1), kResultFalse);
    EXPECT_EQ(busName(kInput, 0), "Mono Input");
    EXPECT_EQ(busName(kOutput, 0), "Mono Output");

    // The second input becomes the side-chain, and it is reported as stereo even though a mono
    // arrangement was passed for it.
    SpeakerArrangement twoInputs[2] = {stereo, mono};
    EXPECT_EQ(processor()->setBusArrangements(twoInputs, 2, &stereo, 1), kResultOk);
    EXPECT_EQ(busName(kInput, 0), "Stereo Input");
    EXPECT_EQ(busName(kInput, 1), "AuxInput");
    SpeakerArrangement auxArrangement = 0;
    EXPECT_EQ(processor()->getBusArrangement(kInput, 1, auxArrangement), kResultOk);
    EXPECT_EQ(auxArrangement, SpeakerArr::kStereo);

    // Stereo in, mono out is one of the core's pairs.
    EXPECT_EQ(processor()->setBusArrangements(&stereo, 1, &mono, 1), kResultOk);

    // Any other bus count restores the stereo pair without the side-chain.
    EXPECT_EQ(processor()->setBusArrangements(nullptr, 0, &stereo, 1), kResultFalse);
    // After a refused count, the restored names are "Stereo In" and "Stereo Out", not the "Stereo
    // Input" names an accepted stereo arrangement gives.
    EXPECT_EQ(busName(kInput, 0), "Stereo In");
    EXPECT_EQ(busName(kOutput, 0), "Stereo Out");
    EXPECT_EQ(component()->getBusCount(kAudio, kInput), 1);
    // A count with no array behind it is treated as no arrangement, not read.
    EXPECT_EQ(processor()->setBusArrangements(nullptr, 1, nullptr, 1), kResultFalse);
}

TEST_F(VST3PluginTest, UnusableSampleRatesAreRefusedAndChangeNothing)
{
    setupAndActivate(48000.0);
    // Zero, negative, NaN, infinite and absurdly high rates must each be refused.
    const double bad[] = {0.0, -44100.0, std::nan(""), std::numeric_limits<double>::infinity(), 1e12};
    for (double rate : bad)
    {
        ProcessSetup setup{kRealtime, kSample32, 256, rate};
        EXPECT_EQ(processor()->setupProcessing(setup), kResultFalse) << rate;
        // After each refusal, both the stored set-up and the core keep the last accepted rate and
        // block size.
        EXPECT_EQ(plugin->storedSetup().sampleRate, 48000.0) << rate;
        EXPECT_EQ(plugin->storedSetup().maxSamplesPerBlock, 512) << rate;
        EXPECT_EQ(core().sampleRate, 48000.0) << rate;
        // Reactivating after a refusal must not pick up the refused rate.
        EXPECT_EQ(component()->setActive(true), kResultOk);
        EXPECT_EQ(core().sampleRate, 48000.0) << rate;
    }
    ProcessSetup good{kRealtime, kSample32, 128, 96000.0};
    EXPECT_EQ(processor()->setupProcessing(good), kResultOk);
    EXPECT_EQ(core().sampleRate, 96000.0);
    // Only 32-bit samples are offered.
    EXPECT_EQ(processor()->canProcessSampleSize(kSample64), kResultFalse);
    EXPECT_EQ(processor()->canProcessSampleSize(kSample32), kResultOk);

    // A set-up for 64-bit samples is refused like the sample size itself; the 32-bit one stays.
    ProcessSetup wide{kRealtime, kSample64, 256, 44100.0};
    EXPECT_EQ(processor()->setupProcessing(wide), kResultFalse);
    EXPECT_EQ(plugin->storedSetup().symbolicSampleSize, kSample32);
    EXPECT_EQ(plugin->storedSetup().sampleRate, 96000.0);
    EXPECT_EQ(core().sampleRate, 96000.0);
}

TEST_F(VST3PluginTest, TailSamplesFollowTheDescription)
{
    setupAndActivate(48000.0);
    EXPECT_EQ(processor()->getTailSamples(), 0u);
    core().description.tailMs = 100.0;
    // 100 ms at 48 kHz is 0.1 * 48000 = 4800 samples.
    EXPECT_EQ(processor()->getTailSamples(), 4800u);
    core().description.tailMs = 1e12; // too long to count: reported as infinite, not wrapped
    EXPECT_EQ(processor()->getTailSamples(), kInfiniteTail);
    core().description.tailMs = 0.0;
    // The infinite-tail flag wins even when tailMs is 0.
    core().description.infiniteTail = true;
    EXPECT_EQ(processor()->getTailSamples(), kInfiniteTail);
    EXPECT_EQ(plugin->getProcessContextRequirements(), 0x40u);
}

TEST_F(VST3PluginTest, NormalizedValuesAreClampedAtTheController)
{
    const ParamID depth = 2;
    // 1.7 clamps to 1.0, which is plain value 100 for parameter 2; -3.0 clamps to 0.0, which is
    // plain value 0.
    EXPECT_EQ(controller()->setParamNormalized(depth, 1.7), kResultOk);
    EXPECT_EQ(controller()->getParamNormalized(depth), 1.0);
    EXPECT_FLOAT_EQ(core().parameterById(depth)->plainValue(), 100.0f);
    EXPECT_EQ(controller()->setParamNormalized(depth, -3.0), kResultOk);
    EXPECT_EQ(controller()->getParamNormalized(depth), 0.0);
    EXPECT_FLOAT_EQ(core().parameterById(depth)->plainValue(), 0.0f);
    // NaN is refused with kInvalidArgument and leaves the earlier 0.0 in place.
    EXPECT_EQ(controller()->setParamNormalized(depth, std::nan("")), kInvalidArgument);
    EXPECT_EQ(controller()->getParamNormalized(depth), 0.0);
}

TEST_F(VST3PluginTest, PresetSelectionAndNames)
{
    // Parameter 2 is first set to 0, so a change made by the preset is visible.
    controller()->setParamNormalized(2, 0.0);
    EXPECT_EQ(controller()->setParamNormalized(kPresetParamID, 0.0), kResultOk);
    // Preset 0 sets plain 50, which is 0.5 normalized on the 0 to 100 range seen above.
    EXPECT_FLOAT_EQ(core().parameterById(2)->plainValue(), 50.0f);
    EXPECT_DOUBLE_EQ(controller()->getParamNormalized(2), 0.5);

    String128 name{};
    EXPECT_EQ(plugin->getProgramName(kFactoryPresetListID, 0, name), kResultOk);
    EXPECT_EQ(TestHost::narrow(name), "Factory Preset");
    // Valid indices run from 0 to presetCount() - 1. The count itself, -1 and an unknown list id
    // are all refused.
    const auto count = static_cast<int32>(core().presetCount());
    EXPECT_EQ(plugin->getProgramName(kFactoryPresetListID, count - 1, name), kResultOk);
    EXPECT_EQ(TestHost::narrow(name), core().presetName(count - 1));
    EXPECT_EQ(plugin->getProgramName(kFactoryPresetListID, count, name), kResultFalse);
    EXPECT_EQ(plugin->getProgramName(kFactoryPresetListID, -1, name), kResultFalse);
    EXPECT_EQ(plugin->getProgramName(0x1234, 0, name), kResultFalse);

    // List parameters index their entries with the value: out-of-range values must not look past them.
    EXPECT_EQ(controller()->getParamStringByValue(8, -0.5, name), kResultOk);
    // A value below 0 reads as the first entry, and one above 1 as the last.
    EXPECT_EQ(TestHost::narrow(name), "Stereo");
    EXPECT_EQ(controller()->getParamStringByValue(8, 1.5, name), kResultOk);
    EXPECT_EQ(TestHost::narrow(name), "Swap");
}

TEST_F(VST3PluginTest, MidiControllerAssignment)
{
    struct Case
    {
        int32 bus;
        int16 channel;
        CtrlNumber controller;
        tresult result;
        ParamID id;
    };
    // Only bus 0 with channels 0 to 15 is mapped, and every channel shares one id, 1000 plus the
    // controller number (7 gives 1007); 128 and 129 are mapped too. id starts at 12345 to show
    // each call overwrites it: controller 130 fails and writes 0, while the other failures write
    // kNoParamId.
    const Case cases[] = {{0, 0, 7, kResultOk, 1007},           {0, 15, 7, kResultOk, 1007},
                          {0, 3, 128, kResultOk, 1128},         {0, 3, 129, kResultOk, 1129},
                          {1, 0, 7, kResultFalse, kNoParamId},  {0, 0, 130, kResultFalse, 0},
                          {0, 0, -1, kResultFalse, kNoParamId}, {0, 16, 7, kResultFalse, kNoParamId},
                          {0, -1, 7, kResultFalse, kNoParamId}};
    for (const Case& c : cases)
    {
        ParamID id = 12345;
        EXPECT_EQ(plugin->getMidiControllerAssignment(c.bus, c.channel, c.controller, id), c.result)
            << c.controller;
        EXPECT_EQ(id, c.id) << c.controller;
    }
}

TEST_F(VST3PluginTest, MidiMappingTargetsAreHiddenAndStillWritable)
{
    // Every controller, channel pressure and pitch bend maps to a parameter the host knows, hidden
    // from its lists and automation; the flanger's own settings stay automatable.
    for (CtrlNumber controllerNumber = 0; controllerNumber < 130; ++controllerNumber)
    {
        ParamID id = kNoParamId;
        ASSERT_EQ(plugin->getMidiControllerAssignment(0, 0, controllerNumber, id), kResultOk);
        // Each mapped id must also resolve to a parameter object whose flags are checked below.
        Parameter* parameter = plugin->getParameterObject(id);
        ASSERT_NE(parameter, nullptr) << controllerNumber;
        const int32 flags = parameter->getInfo().flags;
        EXPECT_NE(flags & ParameterInfo::kIsHidden, 0) << controllerNumber;
        EXPECT_EQ(flags & ParameterInfo::kCanAutomate, 0) << controllerNumber;
    }
    int32 automatable = 0;
    for (int32 i = 0; i < controller()->getParameterCount(); ++i)
    {
        ParameterInfo info{};
        ASSERT_EQ(controller()->getParameterInfo(i, info), kResultOk);
        if (info.flags & ParameterInfo::kCanAutomate)
        {
            ++automatable;
            // No automatable id may fall among the 130 mapping ids that start at
            // kMidiMapParamBase.
            EXPECT_TRUE(info.id < kMidiMapParamBase || info.id >= kMidiMapParamBase + 130) << info.id;
            EXPECT_NE(info.id, controlID::m_uVIEW);
            EXPECT_NE(info.id, controlID::SCALE_GUI_SIZE);
        }
    }
    // The core's 16 settings but the editor's page and size, and the bypass.
    EXPECT_EQ(automatable, 15);

    // The host still writes them (the processing side turns their changes into MIDI events, see the
    // process call's tests).
    ParamID volumeCc = kNoParamId;
    // Channel 4 asks for controller 7 and gets the same id that channel 0 does.
    ASSERT_EQ(plugin->getMidiControllerAssignment(0, 4, 7, volumeCc), kResultOk);
    // The hidden mapping parameter still accepts and returns a normalized value at the controller.
    EXPECT_EQ(controller()->setParamNormalized(volumeCc, 0.25), kResultOk);
    EXPECT_EQ(controller()->getParamNormalized(volumeCc), 0.25);
}

TEST_F(VST3PluginTest, StateRecordLayoutAndRoundTrip)
{
    // Bypass is set at the controller and then again through a parameter change in process, after
    // activation.
    controller()->setParamNormalized(1, 0.25);
    controller()->setParamNormalized(kBypassParamID, 1.0);
    Changes changes;
    changes.add(kBypassParamID, 1.0);
    Block block(16);
    block.data.inputParameterChanges = &changes;
    setupAndActivate();
    processor()->process(block.data);

    const std::vector<uint8_t> saved = savedState();
    // 8 header bytes, 16 doubles and 2 trailing bytes.
    ASSERT_EQ(saved.size(), 8u + 8u * 16u + 2u);
    // The header is written as zero bytes.
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(saved[static_cast<size_t>(i)], 0);
    // The bypass byte is the first of the two trailing bytes (1 here), and the last byte is 0.
    EXPECT_EQ(saved[saved.size() - 2], 1);
    EXPECT_EQ(saved[saved.size() - 1], 0);

    const float rate = core().parameterById(1)->plainValue();
    // Rate is moved away from its saved value, so the load has to bring that value back.
    controller()->setParamNormalized(1, 0.9);
    std::vector<uint8_t> changed = saved;
    changed[0] = 0x5A; // any header is accepted
    ASSERT_EQ(loadState(changed), kResultOk);
    EXPECT_EQ(core().parameterById(1)->plainValue(), rate);
    EXPECT_TRUE(plugin->isBypassed());
}

TEST_F(VST3PluginTest, ShortEmptyAndNullStreamsFailWithoutHarm)
{
    std::vector<uint8_t> saved = savedState();
    // Sets doubles 0 to 3 in a full record, but the cut below keeps only the first three.
    putDouble(saved, 0, 0.5);
    putDouble(saved, 1, 1.5);
    putDouble(saved, 2, 75.0);
    putDouble(saved, 3, 40.0);
    // 8 + 3 * 8 = 32 bytes. The load fails, yet the three doubles it could read are applied, and
    // the fourth keeps its old value of 0.
    std::vector<uint8_t> cut(saved.begin(), saved.begin() + 8 + 3 * 8);
    EXPECT_EQ(loadState(cut), kResultFalse);
    EXPECT_FLOAT_EQ(core().parameterAt(0)->plainValue(), 0.5f);
    EXPECT_FLOAT_EQ(core().parameterAt(2)->plainValue(), 75.0f);
    EXPECT_FLOAT_EQ(core().parameterAt(3)->plainValue(), 0.0f); // not in the cut record
    // A failed load leaves bypass off.
    EXPECT_FALSE(plugin->isBypassed());

    // Empty streams and null streams are refused by each of the three state calls.
    EXPECT_EQ(loadState({}), kResultFalse);
    EXPECT_EQ(component()->setState(nullptr), kResultFalse);
    EXPECT_EQ(component()->getState(nullptr), kResultFalse);
    EXPECT_EQ(controller()->setComponentState(nullptr), kResultFalse);

    // Longer than the record: the extra bytes are ignored; 02 00 reads as bypassed.
    std::vector<uint8_t> longer = savedState();
    // The bypass byte is set to 2, which also reads as bypassed.
    longer[longer.size() - 2] = 2;
    longer.insert(longer.end(), 32, 0xEE);
    EXPECT_EQ(loadState(longer), kResultOk);
    EXPECT_TRUE(plugin->isBypassed());
}

TEST_F(VST3PluginTest, HostileStateValuesNeverDriveTheDspOutOfBounds)
{
    std::vector<uint8_t> bytes = savedState();
    // Slot i gets hostile[i % 8], so each hostile value lands in two of the 16 slots.
    const double hostile[] = {std::nan(""), std::numeric_limits<double>::infinity(),  1e300, -1e300, -5.0,
                              1e9,          -std::numeric_limits<double>::infinity(), 3.5e38};
    for (size_t i = 0; i < 16; ++i)
        putDouble(bytes, i, hostile[i % (sizeof hostile / sizeof hostile[0])]);
    putDouble(bytes, 6, 1.0); // OffOn: the flangers run
    setupAndActivate();
    ASSERT_EQ(loadState(bytes), kResultOk);
    MemoryStream stream;
    int32 written = 0;
    // The same bytes go to the controller, whose normalized values must all end up within 0..1.
    stream.write(bytes.data(), static_cast<int32>(bytes.size()), &written);
    stream.seek(0, IBStream::kIBSeekSet, nullptr);
    EXPECT_EQ(controller()->setComponentState(&stream), kResultOk);
    for (int32 i = 0; i < controller()->getParameterCount(); ++i)
    {
        ParameterInfo info{};
        controller()->getParameterInfo(i, info);
        const double value = controller()->getParamNormalized(info.id);
        EXPECT_TRUE(value >= 0.0 && value <= 1.0) << "parameter " << info.id << " at " << value;
    }

    // Enough blocks for the core's periodic refresh to apply the loaded values.
    for (int pass = 0; pass < 12; ++pass)
    {
        // A fresh Block on each pass; every output sample must be finite, whatever the loaded
        // values were.
        Block block(256);
        ASSERT_EQ(processor()->process(block.data), kResultOk);
        for (const auto& channel : block.output)
            for (float sample : channel)
                ASSERT_TRUE(std::isfinite(sample)) << "pass " << pass;
    }
}

TEST_F(VST3PluginTest, ParameterChangesAreClampedAndApplied)
{
    setupAndActivate();
    Changes changes;
    // A bypass value of 7.0 turns bypass on and -1.0 turns it off, and 2.0 for parameter 2 clamps
    // to its top plain value of 100.
    changes.add(kBypassParamID, 7.0);
    changes.add(2, 2.0);
    changes.add(3, std::nan("")); // not a number: ignored
    changes.add(0xDEAD, 0.5);     // unknown id: ignored
    Block block(32);
    block.data.inputParameterChanges = &changes;
    ASSERT_EQ(processor()->process(block.data), kResultOk);
    EXPECT_TRUE(plugin->isBypassed());
    EXPECT_FLOAT_EQ(core().parameterById(2)->plainValue(), 100.0f);
    // The NaN left parameter 3 at its previous value of 0.
    EXPECT_FLOAT_EQ(core().parameterById(3)->plainValue(), 0.0f);
    EXPECT_EQ(block.output[0], block.input[0]); // bypassed: a copy

    Changes off;
    off.add(kBypassParamID, -1.0);
    Block second(32);
    second.data.inputParameterChanges = &off;
    ASSERT_EQ(processor()->process(second.data), kResultOk);
    EXPECT_FALSE(plugin->isBypassed());
}

TEST_F(VST3PluginTest, MisshapenBlocksGiveDefinedResults)
{
    // A maximum of 64 samples, so the 4096-sample block below is far over the set-up.
    setupAndActivate(48000.0, 64);

    // Zero samples with real buffers is accepted.
    Block empty(0);
    EXPECT_EQ(processor()->process(empty.data), kResultOk);

    // Hosts flush parameter changes with 0 samples and no channel buffers; bypass may be among them.
    Changes bypassOn;
    bypassOn.add(kBypassParamID, 1.0);
    Block flush(0);
    // Both channel pointer arrays are null, yet the bypass change in the flush must still apply.
    flush.inBus.channelBuffers32 = nullptr;
    flush.outBus.channelBuffers32 = nullptr;
    flush.data.inputParameterChanges = &bypassOn;
    EXPECT_EQ(processor()->process(flush.data), kResultOk);
    EXPECT_TRUE(plugin->isBypassed());
    Changes bypassOff;
    bypassOff.add(kBypassParamID, 0.0);
    flush.data.inputParameterChanges = &bypassOff;
    EXPECT_EQ(processor()->process(flush.data), kResultOk);
    EXPECT_FALSE(plugin->isBypassed());

    // More samples than the set-up's maximum: the frame loop has no per-block storage.
    Block large(4096);
    EXPECT_EQ(processor()->process(large.data), kResultOk);
    EXPECT_EQ(large.output[0], large.input[0]); // defaults: effect off, volume 1.0

    // Null channel buffers with samples: silence wherever there is a buffer.
    Block nullInput(64);
    // Only the second input channel is null, and output channel 0 still comes out silent rather
    // than a copy of the 0.25 input.
    nullInput.inPointers[1] = nullptr;
    EXPECT_EQ(processor()->process(nullInput.data), kResultOk);
    EXPECT_EQ(nullInput.output[0], std::vector<float>(64, 0.0f));
    Block nullArray(64);
    // A null output pointer array with samples must still return kResultOk.
    nullArray.outBus.channelBuffers32 = nullptr;
    EXPECT_EQ(processor()->process(nullArray.data), kResultOk);

    // The host hands fewer buffers than the stereo arrangement has speakers.
    Block narrow(64, 1, 1);
    EXPECT_EQ(processor()->process(narrow.data), kResultOk);
    for (float sample : narrow.output[0])
        EXPECT_TRUE(std::isfinite(sample));

    Block noBuses(64);
    // With no input bus, the output is overwritten with silence; -7.0 would mean it was left
    // alone.
    noBuses.data.numInputs = 0;
    EXPECT_EQ(processor()->process(noBuses.data), kResultOk);
    EXPECT_EQ(noBuses.output[0], std::vector<float>(64, 0.0f)); // silence, not the host's old contents

    Block negative(64);
    // A negative sample count is refused.
    negative.data.numSamples = -5;
    EXPECT_EQ(processor()->process(negative.data), kResultFalse);
    Block wide(64);
    // A 64-bit block is refused, and its output keeps the -7.0 fill.
    wide.data.symbolicSampleSize = kSample64;
    EXPECT_EQ(processor()->process(wide.data), kResultFalse);
    EXPECT_EQ(wide.output[0], std::vector<float>(64, -7.0f));

    // A side-chain bus without buffers is left out, the main buses still play.
    Block withAux(64);
    // The second input bus claims 2 channels but has no pointer array.
    AudioBusBuffers buses[2] = {withAux.inBus, AudioBusBuffers()};
    buses[1].numChannels = 2;
    buses[1].channelBuffers32 = nullptr;
    withAux.data.inputs = buses;
    withAux.data.numInputs = 2;
    EXPECT_EQ(processor()->process(withAux.data), kResultOk);
    // Output channel 1 equals input channel 1, as with the defaults in the large block above.
    EXPECT_EQ(withAux.output[1], withAux.input[1]);
}

TEST(PluginFactory, CreatesTheEffectThroughItsInterfaces)
{
    // The factory is built from the class info helpers and gets one class registered through
    // createInstance.
    auto* factory = new CPluginFactory(PluginClassInfo::factoryInfo());
    const PClassInfo2 info = PluginClassInfo::effectClassInfo();
    ASSERT_TRUE(factory->registerClass(&info, &VST3Plugin::createInstance));
    EXPECT_FALSE(factory->registerClass(&info, &VST3Plugin::createInstance)); // same id twice
    EXPECT_EQ(factory->countClasses(), 1);

    void* object = nullptr;
    // The class id is passed as an FIDString, and IComponent is the interface requested.
    ASSERT_EQ(factory->createInstance(reinterpret_cast<FIDString>(info.cid), IComponent::iid, &object),
              kResultOk);
    auto* effect = static_cast<IComponent*>(object);
    EXPECT_EQ(effect->initialize(nullptr), kResultOk);
    EXPECT_EQ(effect->terminate(), kResultOk);
    // The instance's reference count is expected to drop to 0 on this release.
    EXPECT_EQ(effect->release(), 0u);

    TUID unknown = {};
    // A class id that was never registered gives kNoInterface and sets object to null.
    EXPECT_EQ(factory->createInstance(reinterpret_cast<FIDString>(unknown), IComponent::iid, &object),
              kNoInterface);
    EXPECT_EQ(object, nullptr);
    TUID noSuchInterface = {1, 2, 3};
    // A registered class with an interface it does not provide also gives kNoInterface and a null
    // object.
    EXPECT_EQ(factory->createInstance(reinterpret_cast<FIDString>(info.cid), noSuchInterface, &object),
              kNoInterface);
    EXPECT_EQ(object, nullptr);

    PClassInfoW wide{};
    ASSERT_EQ(factory->getClassInfoUnicode(0, &wide), kResultOk);
    EXPECT_EQ(TestHost::narrow(wide.name), "BrindlewaveV0030");
    // Index 1 with a null info pointer is refused with kInvalidArgument.
    EXPECT_EQ(factory->getClassInfo2(1, nullptr), kInvalidArgument);
    // The factory is expected to drop to 0 references on this release.
    EXPECT_EQ(factory->release(), 0u);
}

} // namespace
