// The host parameter list, the conversions between positions, plain values and texts, the MIDI
// controller mapping and the factory program list.

#include "bundlefixture.h"
#include "factorybank.h"

#include "pluginterfaces/vst/ivstmidicontrollers.h"
#include "pluginterfaces/vst/ivstunits.h"

#include <cmath>
#include <map>
#include <vector>

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace
{
// Returns the display text for a normalized value, decoded to UTF-8. A refused call fails the test
// but still returns whatever the zeroed buffer holds.
std::string textOf(IEditController* controller, ParamID id, ParamValue normalized)
{
    String128 text = {};
    EXPECT_EQ(controller->getParamStringByValue(id, normalized, text), kResultOk) << "id " << id;
    return Bundle::text(text);
}

// Converts the text to UTF-16 and copies at most 127 units, so the zeroed String128 keeps its
// terminator; longer texts are cut short. Returns whether the controller parsed the text, and
// leaves normalized as the controller left it.
bool valueOf(IEditController* controller, ParamID id, const std::string& text, ParamValue& normalized)
{
    const std::u16string wide = fromUtf8(text);
    String128 buffer = {};
    for (size_t i = 0; i < wide.size() && i < 127; ++i)
        buffer[i] = static_cast<TChar>(wide[i]);
    return controller->getParamValueByString(id, buffer, normalized) == kResultOk;
}
} // namespace

// Each test gets a new instance. list is the parameter list read at set-up, in the controller's
// index order.
class Parameters : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        plugin = Bundle::newInstance();
        ASSERT_TRUE(plugin);
        controller = plugin->controller();
        list = plugin->parameters();
    }
    std::unique_ptr<PluginInstance> plugin;
    IEditController* controller = nullptr;
    std::vector<ParameterInfo> list;
};

TEST_F(Parameters, CoreParametersComeFirstWithTheirTitlesUnitsFlagsAndDefaults)
{
    // The table follows list order, not id order. For example, LFO Type (id 5) comes after OffOn
    // (id 39), and Scale GUI's default 0.6 is entry 3 of its six.
    const struct
    {
        ParamID id;
        const char* title;
        const char* units;
        int32 steps;
        int32 flags;
        double defaultNormalized;
        const char* defaultText;
    } expected[] = {
        {kVolume, "Volume", "", 0, 1, 1.0, "1.00"},
        {kRate, "Rate", "Hz", 0, 1, std::log2(9.0) / std::log2(100.0), "0.18"},
        {kDepth, "Depth", "%", 0, 1, 0.5, "50.00"},
        {kFeedback, "Feedback", "%", 0, 1, 0.5, "0.00"},
        {kWetDelay, "WetDelay", "mSec", 0, 1, 0.0, "0.00"},
        {kInputChannel, "InputChannel", "", 3, 9, 0.0, "Stereo"},
        {kOffOn, "OffOn", "", 1, 9, 0.0, "SWITCH OFF"},
        {kLfoType, "LFO Type", "", 1, 9, 0.0, "Sin"},
        // The editor's page and size: lists the state keeps, not automatable.
        {kView, "VIEW", "", 3, 8, 0.0, "Left"},
        {kVolumeR, "VolumeR", "", 0, 1, 1.0, "1.00"},
        {kRateR, "RateR", "Hz", 0, 1, std::log2(9.0) / std::log2(100.0), "0.18"},
        {kDepthR, "DepthR", "%", 0, 1, 0.5, "50.00"},
        {kFeedbackR, "FeedbackR", "%", 0, 1, 0.5, "0.00"},
        {kWetDelayR, "WetDelayR", "mSec", 0, 1, 0.0, "0.00"},
        {kOutputChannel, "OutputChannel", "", 1, 9, 0.0, "Stereo"},
        // A list's host default is the core's default entry, also when that is not the first.
        {kScaleGui, "Scale GUI", "", 5, 8, 0.6, "Normal"},
    };
    // 16 core parameters, 130 MIDI mapping parameters, then bypass and preset: 148 in all.
    ASSERT_EQ(list.size(), 16u + 130u + 1u + 1u);
    for (size_t i = 0; i < std::size(expected); ++i)
    {
        const ParameterInfo& info = list[i];
        SCOPED_TRACE(expected[i].title);
        EXPECT_EQ(info.id, expected[i].id);
        EXPECT_EQ(Bundle::text(info.title), expected[i].title);
        EXPECT_EQ(Bundle::text(info.shortTitle), "");
        EXPECT_EQ(Bundle::text(info.units), expected[i].units);
        EXPECT_EQ(info.stepCount, expected[i].steps);
        EXPECT_EQ(info.flags, expected[i].flags);
        EXPECT_EQ(info.unitId, 0);
        EXPECT_NEAR(info.defaultNormalizedValue, expected[i].defaultNormalized, 1e-6);
        // The default's display text must be the core's default. Rate's default position n = log2
        // 9 / log2 100 gives 0.02·100^n = 0.02·9 = 0.18.
        EXPECT_EQ(textOf(controller, info.id, info.defaultNormalizedValue), expected[i].defaultText);
        // A new instance shows the values the core starts with.
        EXPECT_NEAR(controller->getParamNormalized(info.id), expected[i].defaultNormalized, 1e-6);
    }
}

TEST_F(Parameters, MidiMappingBypassAndPresetParametersFollowTheCoreOnes)
{
    ASSERT_EQ(list.size(), 148u);
    for (int32 n = 0; n < 130; ++n)
    {
        // The mapping parameters fill list positions 16 to 145 with ids 1000 to 1129. Controllers
        // 0 to 127 come first, then aftertouch at 1128 and pitch bend at 1129.
        const ParameterInfo& info = list[16 + static_cast<size_t>(n)];
        const std::string title = n < 128 ? "midiCC_" + std::to_string(n) : (n == 128 ? "midiAT" : "midiPB");
        EXPECT_EQ(info.id, static_cast<ParamID>(1000 + n));
        EXPECT_EQ(Bundle::text(info.title), title);
        // Hidden: only the host's MIDI mapping writes them, no automation list shows them.
        EXPECT_EQ(info.flags, ParameterInfo::kIsHidden);
        EXPECT_EQ(info.stepCount, 0);
        // Controller 7 alone defaults to 1.0; every other mapping parameter defaults to 0.
        EXPECT_EQ(info.defaultNormalizedValue, n == 7 ? 1.0 : 0.0) << title;
    }
    // Bypass and preset close the list, at positions 146 and 147.
    EXPECT_EQ(list[146].id, kBypassId);
    EXPECT_EQ(Bundle::text(list[146].title), "Bypass");
    EXPECT_EQ(list[146].flags, ParameterInfo::kCanAutomate | ParameterInfo::kIsBypass);
    EXPECT_EQ(list[146].defaultNormalizedValue, 0.0);
    EXPECT_EQ(list[147].id, kPresetId);
    EXPECT_EQ(Bundle::text(list[147].title), "MyPresets");
    // The preset parameter carries only the program-change flag, so it is not automatable.
    EXPECT_EQ(list[147].flags, ParameterInfo::kIsProgramChange);
    EXPECT_EQ(list[147].unitId, 0);
}

TEST_F(Parameters, TapersAndTextsConvertLikeTheCore)
{
    // Volume and Rate use the volt/octave taper: equal travel per octave.
    EXPECT_NEAR(controller->plainParamToNormalized(kVolume, 0.316), 0.5, 1e-3);
    // The plain value is rounded to a float first, which puts 0.1 a hair above the range's end.
    EXPECT_NEAR(controller->plainParamToNormalized(kVolume, 0.1), 0.0, 1e-7);
    EXPECT_NEAR(controller->plainParamToNormalized(kVolume, 1.0), 1.0, 1e-7);
    // Volume runs from 0.1 to 1.0 as 0.1·10^n, so a plain 0.05 lies below the range.
    EXPECT_EQ(controller->plainParamToNormalized(kVolume, 0.05), 0.0) << "clamped below the range";
    // The inverse of the taper: n = 0.5 gives 0.1·10^0.5 ≈ 0.316.
    EXPECT_NEAR(controller->normalizedParamToPlain(kVolume, 0.5), 0.316, 1e-3);
    // By these numbers Rate is 0.02·100^n: n = 0.5 gives 0.2, and n = 1 gives the 2.00 checked
    // below for RateR.
    EXPECT_NEAR(controller->normalizedParamToPlain(kRate, 0.5), 0.2, 1e-6);
    EXPECT_EQ(textOf(controller, kRate, controller->plainParamToNormalized(kRate, 0.18)), "0.18");
    EXPECT_EQ(textOf(controller, kRateR, 1.0), "2.00");
    // Linear ranges.
    EXPECT_EQ(controller->normalizedParamToPlain(kFeedback, 0.5), 0.0);
    // Feedback is 0 at the middle and 45 at three quarters, so its linear range runs from −90 to
    // 90.
    EXPECT_EQ(textOf(controller, kFeedback, 0.75), "45.00");
    // WetDelay is linear from 0 at the bottom to 5 at the top.
    EXPECT_EQ(textOf(controller, kWetDelay, 1.0), "5.00");
    // Lists show their entries.
    EXPECT_EQ(textOf(controller, kOffOn, 1.0), "SWITCH ON");
    // InputChannel has 3 steps, so 1.0 is its fourth and last entry.
    EXPECT_EQ(textOf(controller, kInputChannel, 1.0), "Swap");
    // Scale GUI has 5 steps, so 0.6 selects entry 3.
    EXPECT_EQ(textOf(controller, kScaleGui, 0.6), "Normal");

    // Rate's "0.5" parses to the n where 100^n = 25, since 0.02·25 = 0.5. "Right" is entry 2 of
    // InputChannel's four, which is 2/3. List entries match only with the same case, and a text
    // that is no number is refused.
    const struct
    {
        ParamID id;
        const char* text;
        bool parses;
        double normalized;
    } fromText[] = {
        {kRate, "0.5", true, std::log2(25.0) / std::log2(100.0)},
        {kDepth, "25", true, 0.25},
        {kOffOn, "SWITCH ON", true, 1.0},
        {kInputChannel, "Right", true, 2.0 / 3.0},
        {kOffOn, "switch on", false, 0.0},
        {kRate, "fast", false, 0.0},
    };
    for (const auto& test : fromText)
    {
        // −1 marks an untouched value. It is compared only when parsing succeeds.
        ParamValue normalized = -1.0;
        EXPECT_EQ(valueOf(controller, test.id, test.text, normalized), test.parses) << test.text;
        if (test.parses)
        {
            EXPECT_NEAR(normalized, test.normalized, 1e-6) << test.text;
        }
    }
}

TEST_F(Parameters, EveryMidiChannelMapsControllersToTheMappingParameters)
{
    FUnknownPtr<IMidiMapping> mapping(controller);
    ASSERT_TRUE(mapping);
    // Every channel from 0 to 15 maps a controller to the same id. Bus 1 and controller 130 do not
    // exist and are refused, yet each case still expects the id written to the table's value.
    const struct
    {
        int32 bus;
        int16 channel;
        CtrlNumber number;
        tresult result;
        ParamID id;
    } cases[] = {
        {0, 0, 7, kResultOk, 1007},          {0, 15, 7, kResultOk, 1007},
        {0, 3, 0, kResultOk, 1000},          {0, 0, kAfterTouch, kResultOk, 1128},
        {0, 0, kPitchBend, kResultOk, 1129}, {1, 0, 7, kResultFalse, 0xFFFFFFFF},
        {0, 0, 130, kResultFalse, 0},
    };
    for (const auto& test : cases)
    {
        // A sentinel: every case expects the call to overwrite it, the refused ones included.
        ParamID id = 12345;
        EXPECT_EQ(mapping->getMidiControllerAssignment(test.bus, test.channel, test.number, id), test.result)
            << "bus " << test.bus << " controller " << test.number;
        EXPECT_EQ(id, test.id) << "bus " << test.bus << " controller " << test.number;
    }
}

TEST_F(Parameters, FactoryPresetListAndPresetSelection)
{
    FUnknownPtr<IUnitInfo> units(controller);
    ASSERT_TRUE(units);
    // A single root unit, id 0 with parent −1, owns the factory program list.
    ASSERT_EQ(units->getUnitCount(), 1);
    UnitInfo root{};
    ASSERT_EQ(units->getUnitInfo(0, root), kResultOk);
    EXPECT_EQ(root.id, 0);
    EXPECT_EQ(root.parentUnitId, -1);
    EXPECT_EQ(Bundle::text(root.name), "Root");
    EXPECT_EQ(root.programListId, kFactoryPresetList);

    ASSERT_EQ(units->getProgramListCount(), 1);
    ProgramListInfo presets{};
    ASSERT_EQ(units->getProgramListInfo(0, presets), kResultOk);
    EXPECT_EQ(presets.id, kFactoryPresetList);
    EXPECT_EQ(Bundle::text(presets.name), "Factory Presets");
    // Entry 0, then the factory bank in its order; the program-change parameter has a step per preset.
    constexpr auto kCount = static_cast<int32>(1 + FactoryBank::kPresetCount);
    EXPECT_EQ(presets.programCount, kCount);
    String128 name = {};
    ASSERT_EQ(units->getProgramName(kFactoryPresetList, 0, name), kResultOk);
    EXPECT_EQ(Bundle::text(name), "Factory Preset");
    for (int32 i = 1; i < kCount; ++i)
    {
        ASSERT_EQ(units->getProgramName(kFactoryPresetList, i, name), kResultOk) << i;
        EXPECT_EQ(Bundle::text(name), FactoryBank::kPresets[i - 1].name);
    }
    // Index kCount is one past the last entry, and 0x20004 is not the list's id, so both are
    // refused.
    EXPECT_EQ(units->getProgramName(kFactoryPresetList, kCount, name), kResultFalse);
    EXPECT_EQ(units->getProgramName(0x20004, 0, name), kResultFalse);
    EXPECT_EQ(list.back().id, kPresetId);
    // kCount − 1 steps give one position per entry, entry i sitting at i/(kCount − 1).
    EXPECT_EQ(list.back().stepCount, kCount - 1);

    // Selecting the preset puts its values back into the controller.
    controller->setParamNormalized(kDepth, 0.9);
    controller->setParamNormalized(kOffOn, 1.0);
    controller->setParamNormalized(kRate, 0.1);
    // Position 0 selects entry 0. Its values, Depth 0.5, OffOn off and Rate 0.18, replace the
    // three changed just above.
    EXPECT_EQ(controller->setParamNormalized(kPresetId, 0.0), kResultOk);
    EXPECT_NEAR(controller->getParamNormalized(kDepth), 0.5, 1e-9);
    EXPECT_EQ(controller->getParamNormalized(kOffOn), 0.0);
    // Rate is compared as a plain value, because its default position is not a round number.
    EXPECT_NEAR(controller->normalizedParamToPlain(kRate, controller->getParamNormalized(kRate)), 0.18, 1e-6);
}

// Each bank preset sets every setting of the sound, in the controller and in what the state saves,
// switches the effect on, leaves the editor's page and size alone and tells the host each changed value.
TEST_F(Parameters, BankPresetsSetEverySettingAndTellTheHost)
{
    // kLast is the preset parameter's top step, so bank preset k is entry k + 1 at position (k +
    // 1)/kLast, and the last one lands on 1.0.
    constexpr double kLast = static_cast<double>(FactoryBank::kPresetCount);
    for (std::size_t k = 0; k < FactoryBank::kPresetCount; ++k)
    {
        const FactoryBank::Preset& preset = FactoryBank::kPresets[k];
        // View, Scale GUI and OffOn are first moved away from where a preset should leave them. A
        // preset that touched the editor's page or size, or failed to switch on, then shows up.
        controller->setParamNormalized(kView, 1.0);
        controller->setParamNormalized(kScaleGui, 0.2);
        controller->setParamNormalized(kOffOn, 0.0);
        // Drops the edits recorded for earlier presets, so only this selection's notifications are
        // counted.
        plugin->handler().edits.clear();
        ASSERT_EQ(controller->setParamNormalized(kPresetId, static_cast<double>(k + 1) / kLast), kResultOk);
        // The map keeps the last value told for each id, so an id told twice is checked only at
        // its final value.
        std::map<ParamID, ParamValue> told;
        for (const auto& [id, value] : plugin->handler().edits)
            told[id] = value;
        EXPECT_EQ(told.count(kOffOn), 1u) << preset.name << ": the host was not told the effect is on";
        EXPECT_EQ(told.count(kView) + told.count(kScaleGui), 0u) << preset.name;
        // Each value the host was told must equal what the controller holds afterwards.
        for (const auto& [id, value] : told)
            EXPECT_EQ(value, controller->getParamNormalized(id)) << preset.name << ", id " << id;

        const std::pair<ParamID, double> expected[] = {
            {kVolume, preset.left.volume},       {kRate, preset.left.rate},
            {kDepth, preset.left.depth},         {kFeedback, preset.left.feedback},
            {kWetDelay, preset.left.wetDelay},   {kVolumeR, preset.right.volume},
            {kRateR, preset.right.rate},         {kDepthR, preset.right.depth},
            {kFeedbackR, preset.right.feedback}, {kWetDelayR, preset.right.wetDelay},
            {kInputChannel, preset.input},       {kLfoType, preset.lfo},
            {kOutputChannel, preset.output},     {kOffOn, 1.0}};
        // Compared as plain values, with a tolerance that grows with the value: a plain 45 allows
        // 1e-4·(1 + 45) = 0.0046.
        for (const auto& [id, plain] : expected)
            EXPECT_NEAR(controller->normalizedParamToPlain(id, controller->getParamNormalized(id)), plain,
                        1e-4 * (1.0 + std::fabs(plain)))
                << preset.name << ", id " << id;
        EXPECT_EQ(controller->getParamNormalized(kView), 1.0) << preset.name;
        EXPECT_EQ(controller->getParamNormalized(kScaleGui), 0.2) << preset.name;
    }
}
