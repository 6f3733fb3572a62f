// The module's factory, its class record, the buses and the speaker arrangements it accepts.

#include "bundlefixture.h"

#include "pluginterfaces/vst/vstspeaker.h"

#include <cstring>
#include <vector>

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace
{
// The SDK records keep text in fixed-width char arrays that need not end in a zero. strnlen stops
// at the first zero or at width, so a full array still gives width characters and nothing past it
// is read.
std::string field(const char* text, size_t width)
{
    return std::string(text, strnlen(text, width));
}
} // namespace

TEST(Factory, DescribesTheVendorAndOneEffectClass)
{
    IPluginFactory* factory = Bundle::module().factory();
    PFactoryInfo info{};
    ASSERT_EQ(factory->getFactoryInfo(&info), kResultOk);
    EXPECT_EQ(field(info.vendor, sizeof(info.vendor)), "Velgrave");
    EXPECT_EQ(info.flags, 16);
    ASSERT_EQ(factory->countClasses(), 1);

    // getClassInfo2 is only on IPluginFactory2. FUnknownPtr queries that interface from the
    // factory and stays null when it is not offered, which the ASSERT turns into a failure before
    // any call.
    FUnknownPtr<IPluginFactory2> factory2(factory);
    ASSERT_TRUE(factory2);
    PClassInfo2 cls{};
    ASSERT_EQ(factory2->getClassInfo2(0, &cls), kResultOk);
    const unsigned char expectedId[16] = {0x95, 0x0B, 0x7A, 0x4C, 0xD8, 0xE2, 0x31, 0x4F,
                                          0x9A, 0x6E, 0xB3, 0x05, 0x2C, 0x1D, 0x7F, 0x84};
    // All 16 class-id bytes must match in their stored order.
    EXPECT_EQ(std::memcmp(cls.cid, expectedId, 16), 0);
    EXPECT_EQ(field(cls.category, sizeof(cls.category)), "Audio Module Class");
    EXPECT_EQ(field(cls.name, sizeof(cls.name)), "BrindlewaveV0030");
    EXPECT_EQ(cls.cardinality, 0x7FFFFFFF);
    EXPECT_EQ(cls.classFlags, 0u);
    EXPECT_EQ(field(cls.subCategories, sizeof(cls.subCategories)), "Fx");
    EXPECT_EQ(field(cls.vendor, sizeof(cls.vendor)), "") << "an empty class vendor shows the factory's";
    EXPECT_EQ(field(cls.version, sizeof(cls.version)), "1.0.0.001");
    EXPECT_EQ(field(cls.sdkVersion, sizeof(cls.sdkVersion)), "VST 3.7.2");

    // Index 1 is one past the only class, so the plain getClassInfo must refuse it.
    PClassInfo past{};
    EXPECT_NE(factory->getClassInfo(1, &past), kResultOk);
}

TEST(Factory, GetPluginFactoryReturnsTheSameFactoryEveryTime)
{
    using FactoryFunction = IPluginFactory* (*)();
    // Calls the exported entry point again, straight from the loaded module rather than through
    // the cached factory. The same pointer must come back.
    auto getFactory = reinterpret_cast<FactoryFunction>(Bundle::module().symbol("GetPluginFactory"));
    ASSERT_NE(getFactory, nullptr);
    IPluginFactory* again = getFactory();
    EXPECT_EQ(again, Bundle::module().factory());
    // Releases the reference this second call handed out, so the shared factory ends with the
    // count it had before.
    again->release();
}

TEST(Factory, CreatesIndependentInstancesAnswering32BitOnly)
{
    // Two instances from the one factory must be separate component objects.
    auto first = Bundle::newInstance();
    auto second = Bundle::newInstance();
    ASSERT_TRUE(first && second);
    EXPECT_NE(first->component(), second->component());
    EXPECT_TRUE(first->isSingleComponent()) << "processor and controller are one object";
    // Only 32-bit float processing is offered. A request for 64-bit gets kResultFalse rather than
    // an error code.
    EXPECT_EQ(first->processor()->canProcessSampleSize(kSample32), kResultOk);
    EXPECT_EQ(first->processor()->canProcessSampleSize(kSample64), kResultFalse);
    EXPECT_EQ(first->processor()->getLatencySamples(), 0u);
    // The tail is read after setup, once the sample rate and block size are known, as a host would
    // read it.
    ASSERT_EQ(first->setup(48000.0, 512), kResultOk);
    EXPECT_EQ(first->processor()->getTailSamples(), 0u);
}

// One expected bus. Entries of one media type and direction must be listed in the plug-in's index
// order, because expectBuses numbers them by their position among entries of the same kind.
struct BusExpectation
{
    MediaType type;
    BusDirection direction;
    const char* name;
    int32 channels;
    BusType busType;
};

// Walks the four kinds of bus (audio or event, input or output). Matching entries are checked at a
// running index, then the bus count must equal the number matched, so an extra or missing bus
// fails. Example: with the initial list, audio input uses indices 0 and 1, audio output and event
// input use 0, and event output has none, so getBusCount(kEvent, kOutput) must be 0.
void expectBuses(IComponent* component, const std::vector<BusExpectation>& expected, const std::string& label)
{
    for (MediaType type : {kAudio, kEvent})
        for (BusDirection direction : {kInput, kOutput})
        {
            int32 index = 0;
            for (const BusExpectation& bus : expected)
            {
                if (bus.type != type || bus.direction != direction)
                    continue;
                BusInfo info{};
                // A failed ASSERT returns from expectBuses at once. The later kinds and the count
                // check are then skipped, and the calling test carries on.
                ASSERT_EQ(component->getBusInfo(type, direction, index, info), kResultOk)
                    << label << ": " << bus.name;
                EXPECT_EQ(Bundle::text(info.name), bus.name) << label;
                EXPECT_EQ(info.channelCount, bus.channels) << label << ": " << bus.name;
                EXPECT_EQ(info.busType, bus.busType) << label << ": " << bus.name;
                ++index;
            }
            EXPECT_EQ(component->getBusCount(type, direction), index)
                << label << ": bus count of type " << type << " direction " << direction;
        }
}

// Shows the buses of a new instance before any arrangement call.
TEST(Buses, AfterInitializeStereoInOutSideChainAndSixteenEventChannels)
{
    auto plugin = Bundle::newInstance();
    ASSERT_TRUE(plugin);
    expectBuses(plugin->component(),
                {{kAudio, kInput, "Stereo Input", 2, kMain},
                 {kAudio, kInput, "AuxInput", 2, kAux},
                 {kAudio, kOutput, "Stereo Output", 2, kMain},
                 {kEvent, kInput, "Event Input", 16, kMain}},
                "initial");
}

TEST(Buses, EveryArrangementCase)
{
    using namespace SpeakerArr;
    const std::vector<BusExpectation> initial = {{kAudio, kInput, "Stereo Input", 2, kMain},
                                                 {kAudio, kInput, "AuxInput", 2, kAux},
                                                 {kAudio, kOutput, "Stereo Output", 2, kMain},
                                                 {kEvent, kInput, "Event Input", 16, kMain}};
    // label names the case in failure messages. inputs and outputs are passed as arrangement
    // arrays, result is what setBusArrangements must answer, and buses is the full expected list
    // afterwards. The table shows that a mono side-chain request is accepted while the aux bus
    // stays two channels. An empty input list is refused, yet it still swaps in a differently
    // named stereo pair and drops the side-chain.
    const struct
    {
        const char* label;
        std::vector<SpeakerArrangement> inputs, outputs;
        tresult result;
        std::vector<BusExpectation> buses;
    } cases[] = {
        {"mono -> mono",
         {kMono},
         {kMono},
         kResultOk,
         {{kAudio, kInput, "Mono Input", 1, kMain},
          {kAudio, kOutput, "Mono Output", 1, kMain},
          {kEvent, kInput, "Event Input", 16, kMain}}},
        {"mono -> stereo",
         {kMono},
         {kStereo},
         kResultOk,
         {{kAudio, kInput, "Mono Input", 1, kMain},
          {kAudio, kOutput, "Stereo Output", 2, kMain},
          {kEvent, kInput, "Event Input", 16, kMain}}},
        {"stereo -> mono",
         {kStereo},
         {kMono},
         kResultOk,
         {{kAudio, kInput, "Stereo Input", 2, kMain},
          {kAudio, kOutput, "Mono Output", 1, kMain},
          {kEvent, kInput, "Event Input", 16, kMain}}},
        {"stereo -> 5.1 refused, buses unchanged", {kStereo}, {k51}, kResultFalse, initial},
        {"5.1 -> stereo refused, buses unchanged", {k51}, {kStereo}, kResultFalse, initial},
        {"stereo + mono side-chain -> stereo",
         {kStereo, kMono},
         {kStereo},
         kResultOk,
         {{kAudio, kInput, "Stereo Input", 2, kMain},
          {kAudio, kInput, "AuxInput", 2, kAux},
          {kAudio, kOutput, "Stereo Output", 2, kMain},
          {kEvent, kInput, "Event Input", 16, kMain}}},
        {"no inputs: stereo fallback without side-chain",
         {},
         {kStereo},
         kResultFalse,
         {{kAudio, kInput, "Stereo In", 2, kMain},
          {kAudio, kOutput, "Stereo Out", 2, kMain},
          {kEvent, kInput, "Event Input", 16, kMain}}},
    };
    for (const auto& test : cases)
    {
        // A new instance for each case, so an arrangement taken or refused cannot carry into the
        // next case.
        auto plugin = Bundle::newInstance();
        ASSERT_TRUE(plugin);
        // The const table's vectors would only give const pointers, while setBusArrangements takes
        // non-const arrays, so both lists are copied.
        auto inputs = test.inputs;
        auto outputs = test.outputs;
        // An empty input list goes in as a null pointer with count 0.
        EXPECT_EQ(plugin->processor()->setBusArrangements(inputs.empty() ? nullptr : inputs.data(),
                                                          static_cast<int32>(inputs.size()), outputs.data(),
                                                          static_cast<int32>(outputs.size())),
                  test.result)
            << test.label;
        expectBuses(plugin->component(), test.buses, test.label);
    }
}
