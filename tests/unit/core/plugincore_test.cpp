/*
 * Unit tests for the plugin core: its fixed description, its parameter table and presets, and then
 * its signal path driven through CoreHarness. Each harness owns one core. A test stores settings
 * with set, calls refresh to hand them to the core, and render pushes per-channel sample vectors
 * through the core and returns the output columns. The flanger tests compare the core's output
 * sample by sample against a reference FlangerModule or an exact comb response, so they rely on
 * resetForRate rebuilding both flangers from the stored settings. Apart from an explicit refresh,
 * settings reach the flangers only every fourth buffer.
 */
#include "coreharness.h"
#include "factorybank.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <string>
#include <vector>

#if defined(__x86_64__) || defined(_M_X64)
#include <xmmintrin.h>
#endif

namespace
{
// Returns false at the first NaN or infinity; an empty vector counts as finite.
bool allFinite(const std::vector<float>& v)
{
    for (float x : v)
        if (!std::isfinite(x))
            return false;
    return true;
}

// At 40 kHz the flanger's fixed 0.1 ms and the wet delays used here are whole samples:
// with depth 0 a side delays by 40 × (0.1 + wet delay in ms) samples.
constexpr double kWholeSampleRate = 40000.0;

// The impulse response of one side with depth 0, delay tau and feedback gain g (Feedback % / 100.1):
// half the impulse at once, then half of each pass through the line, g times the one before.
std::vector<double> combImpulseResponse(std::size_t length, std::size_t tau, double g)
{
    // The output has exactly length taps, and every tap not set below stays at zero.
    std::vector<double> h(length, 0.0);
    // Tap 0 needs no delay, so it is set directly before the loop walks the delayed taps.
    h[0] = 0.5;
    double pass = 0.5;
    // Taps fall at tau, 2·tau and so on, each g times the one before. For example, tau 24 and g =
    // 45/100.1 ≈ 0.4496 give 0.5 at 24, about 0.2248 at 48 and about 0.1011 at 72. A length of tau
    // or less leaves only h[0].
    for (std::size_t n = tau; n < length; n += tau, pass *= g)
        h[n] = pass;
    return h;
}

// A single 1 at index 0 and zeros after it. Because x[0] is written, length must be at least 1.
std::vector<float> impulse(std::size_t length)
{
    std::vector<float> x(length, 0.0f);
    x[0] = 1.0f;
    return x;
}
} // namespace

// Checks the fixed description, then the three main formats in order (mono to mono, mono to
// stereo, stereo to stereo), the two sidechain inputs, and the default rate of 44100 Hz.
TEST(PluginCore, DescriptionAndChannelFormats)
{
    PluginCore core;
    EXPECT_EQ(core.description.pluginName, "BrindlewaveV0030");
    EXPECT_EQ(core.description.shortName, "BrindlewaveV003");
    EXPECT_EQ(core.description.vendorName, "Velgrave");
    EXPECT_TRUE(core.description.hasSidechain);
    EXPECT_TRUE(core.description.processFrames);
    EXPECT_EQ(core.description.latencySamples, 0u);
    EXPECT_EQ(core.description.tailMs, 0.0);
    EXPECT_FALSE(core.description.infiniteTail);
    EXPECT_FALSE(core.description.sampleAccurateAutomation);
    EXPECT_EQ(core.description.automationGranularity, 1u);
    ASSERT_EQ(core.ioCombinations.size(), 3u);
    EXPECT_EQ(core.ioCombinations[0].input, kCFMono);
    EXPECT_EQ(core.ioCombinations[0].output, kCFMono);
    EXPECT_EQ(core.ioCombinations[1].input, kCFMono);
    EXPECT_EQ(core.ioCombinations[1].output, kCFStereo);
    EXPECT_EQ(core.ioCombinations[2].input, kCFStereo);
    EXPECT_EQ(core.ioCombinations[2].output, kCFStereo);
    ASSERT_EQ(core.auxIoCombinations.size(), 2u);
    EXPECT_EQ(core.auxIoCombinations[0].input, kCFMono);
    EXPECT_EQ(core.auxIoCombinations[1].input, kCFStereo);
    EXPECT_EQ(core.auxIoCombinations[1].output, kCFNone);
    EXPECT_EQ(core.sampleRateInHz(), 44100);
}

TEST(PluginCore, ParameterTable)
{
    // One expected registration. Its position in rows must match the core's index order, which is
    // why rows is not sorted by id.
    struct Row
    {
        uint32_t id;
        const char* name;
        const char* units;
        ValueKind kind;
        double low;
        double high;
        double defaultPlain;
        Taper taper;
        const char* entries;
        uint32_t attribute; // 0: none
    };
    // The table is in registration order. The ids are not ascending (8, 39 and 5 sit between 4 and
    // 10), so the loop checks the position with parameterAt and the lookup with parameterById
    // separately.
    const Row rows[] = {
        {0, "Volume", "", ValueKind::Double, 0.1, 1.0, 1.0, Taper::VoltOctave, "", 0x80000000},
        {1, "Rate", "Hz", ValueKind::Double, 0.02, 2.0, 0.18, Taper::VoltOctave, "", 0x80000000},
        {2, "Depth", "%", ValueKind::Double, 0.0, 100.0, 50.0, Taper::Linear, "", 0x80000000},
        {3, "Feedback", "%", ValueKind::Double, -90.0, 90.0, 0.0, Taper::Linear, "", 0x80000000},
        {4, "WetDelay", "mSec", ValueKind::Double, 0.0, 5.0, 0.0, Taper::Linear, "", 0x80000000},
        {8, "InputChannel", "Units", ValueKind::List, 0, 3, 0, Taper::Linear, "Stereo,Left,Right,Swap",
         0x30000000},
        {39, "OffOn", "Units", ValueKind::List, 0, 1, 0, Taper::Linear, "SWITCH OFF,SWITCH ON", 0x40000001},
        {5, "LFO Type", "Units", ValueKind::List, 0, 1, 0, Taper::Linear, "Sin,Tri", 0x30000000},
        {29, "VIEW", "Units", ValueKind::List, 0, 3, 0, Taper::Linear, "Left,Right,Options,About",
         0x30000000},
        {10, "VolumeR", "", ValueKind::Double, 0.1, 1.0, 1.0, Taper::VoltOctave, "", 0x80000000},
        {11, "RateR", "Hz", ValueKind::Double, 0.02, 2.0, 0.18, Taper::VoltOctave, "", 0x80000000},
        {12, "DepthR", "%", ValueKind::Double, 0.0, 100.0, 50.0, Taper::Linear, "", 0x80000000},
        {13, "FeedbackR", "%", ValueKind::Double, -90.0, 90.0, 0.0, Taper::Linear, "", 0x80000000},
        {14, "WetDelayR", "mSec", ValueKind::Double, 0.0, 5.0, 0.0, Taper::Linear, "", 0x80000000},
        {49, "OutputChannel", "Units", ValueKind::List, 0, 1, 0, Taper::Linear, "Stereo,Mono", 0x30000000},
        {0x20005, "Scale GUI", "Units", ValueKind::List, 0, 5, 3, Taper::Linear,
         "Tiny,Small,Medium,Normal,Large,Giant", 0},
    };
    PluginCore core;
    ASSERT_EQ(core.parameterCount(), 16u);
    // The count was asserted as 16 just above, so indexing rows and parameterAt up to 16 stays in
    // range.
    for (uint32_t i = 0; i < 16; ++i)
    {
        const Row& r = rows[i];
        const PluginParameter* p = core.parameterAt(i);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->id, r.id) << i;
        EXPECT_EQ(core.parameterById(r.id), p) << r.name;
        EXPECT_EQ(p->name, r.name);
        EXPECT_EQ(p->units, r.units) << r.name;
        EXPECT_EQ(p->kind, r.kind) << r.name;
        EXPECT_EQ(p->rangeLow, r.low) << r.name;
        EXPECT_EQ(p->rangeHigh, r.high) << r.name;
        EXPECT_EQ(p->defaultPlain, r.defaultPlain) << r.name;
        // plainValue is compared with the float-rounded default, so the live value is held in
        // single precision. For example, Rate reads back as static_cast<float>(0.18), not as 0.18.
        EXPECT_EQ(p->plainValue(), static_cast<float>(r.defaultPlain)) << r.name;
        EXPECT_EQ(p->entriesText, r.entries) << r.name;
        EXPECT_FALSE(p->smoothingOn) << r.name;
        EXPECT_EQ(p->smoothingMs, 100.0) << r.name;
        // The taper and the two decimal places are only checked for continuous parameters. List
        // parameters skip both checks.
        if (r.kind == ValueKind::Double)
        {
            EXPECT_EQ(p->taper, r.taper) << r.name;
            EXPECT_EQ(p->decimals, 2u) << r.name;
        }
        EXPECT_EQ(p->hasBoundVariable(), r.attribute != 0) << r.name;
        // The attribute under key 6 is the one the table expects. A row with 0 must have no
        // attributes at all and no bound variable.
        const ParameterAttribute* a = p->attribute(6);
        if (r.attribute == 0)
        {
            EXPECT_EQ(p->attributeCount(), 0u) << r.name;
        }
        else
        {
            ASSERT_NE(a, nullptr) << r.name;
            EXPECT_EQ(a->value.asUInt, r.attribute) << r.name;
            EXPECT_EQ(p->attributeCount(), 1u) << r.name;
        }
    }
    // The display text uses two decimals and then the units after a space.
    EXPECT_EQ(core.parameterAt(1)->displayText(), "0.18 Hz");
}

TEST(PluginCore, FactoryPreset)
{
    // Entry 0 holds every one of the 16 parameters at its default, in registration order. The
    // editor page (29) and the GUI scale (0x20005, value 3) are included, unlike in the bank
    // entries.
    PluginCore core;
    // The bank's presets follow the factory preset, so the total is one more than the bank's
    // count.
    ASSERT_EQ(core.presetCount(), 1u + FactoryBank::kPresetCount);
    const PresetInfo* preset = core.presetAt(0);
    EXPECT_EQ(preset->index, 0u);
    EXPECT_EQ(preset->name, "Factory Preset");
    EXPECT_EQ(core.presetName(0), "Factory Preset");
    const std::vector<std::pair<uint32_t, double>> expected = {
        {0, 1.0}, {1, 0.18}, {2, 50.0},  {3, 0.0},   {4, 0.0},  {8, 0},    {39, 0}, {5, 0},
        {29, 0},  {10, 1.0}, {11, 0.18}, {12, 50.0}, {13, 0.0}, {14, 0.0}, {49, 0}, {0x20005, 3}};
    ASSERT_EQ(preset->presetParameters.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
    {
        EXPECT_EQ(preset->presetParameters[i].controlID, expected[i].first) << i;
        EXPECT_EQ(preset->presetParameters[i].value, expected[i].second) << i;
    }
}

// The bank after entry 0: named as the table names them, each name once; every setting of the sound
// in registration order, inside its parameter's range, the effect on; the editor's page and size not
// among them.
TEST(PluginCore, FactoryBankPresets)
{
    PluginCore core;
    // Seeded with entry 0's name, so a bank entry that reused it would fail the insert check.
    std::set<std::string> names{"Factory Preset"};
    for (uint32_t index = 1; index < core.presetCount(); ++index)
    {
        const PresetInfo* preset = core.presetAt(index);
        // Bank rows start at preset index 1, because index 0 is the factory preset.
        const FactoryBank::Preset& row = FactoryBank::kPresets[index - 1];
        EXPECT_EQ(preset->index, index);
        EXPECT_EQ(preset->name, row.name);
        // insert reports false in .second for a name seen before, which catches duplicate names.
        EXPECT_TRUE(names.insert(preset->name).second) << preset->name << " twice";
        EXPECT_GT(std::string(row.description).size(), 20u) << row.name;
        // 14 is the 16 parameters less the two editor-only ones, VIEW and Scale GUI.
        ASSERT_EQ(preset->presetParameters.size(), 14u) << row.name;
        // The next position only ever moves forward and is never reset, so each entry's id must
        // appear at or after the previous entry's position in the registration order.
        uint32_t next = 0;
        for (const PresetParameter& entry : preset->presetParameters)
        {
            EXPECT_NE(entry.controlID, controlID::m_uVIEW) << row.name;
            EXPECT_NE(entry.controlID, controlID::SCALE_GUI_SIZE) << row.name;
            while (next < core.parameterCount() && core.parameterAt(next)->id != entry.controlID)
                ++next;
            ASSERT_LT(next, core.parameterCount())
                << row.name << ": id " << entry.controlID << " out of order";
            const PluginParameter& parameter = *core.parameterAt(next);
            // List values are checked against the number of entries rather than rangeLow and
            // rangeHigh. For example, InputChannel has four entries, so its value must lie in [0,
            // 4).
            if (parameter.kind == ValueKind::List)
            {
                EXPECT_GE(entry.value, 0.0) << row.name << " " << parameter.name;
                EXPECT_LT(entry.value, static_cast<double>(parameter.entries.size())) << row.name;
            }
            else
            {
                EXPECT_GE(entry.value, parameter.rangeLow) << row.name << " " << parameter.name;
                EXPECT_LE(entry.value, parameter.rangeHigh) << row.name << " " << parameter.name;
            }
            // Every bank preset must switch the effect on. A preset that stored OffOn 0 would
            // sound dry.
            if (entry.controlID == controlID::m_uOffOn)
            {
                EXPECT_EQ(entry.value, 1.0) << row.name << " leaves the effect off";
            }
        }
    }
}

TEST(PluginCore, RoutingWithTheEffectOff)
{
    struct Case
    {
        const char* label;
        IoCombination io;
        double inputMode;
        double outputMode;
        double volumeR;
        float expectedLeft;
        float expectedRight;
    };
    // a and b differ in sign and size, so every routing ends up with a distinguishable pair of
    // output values.
    const float a = 0.25f;
    const float b = -0.5f;
    // VolumeR is stored as a float, and the right sample is scaled in double before it is cast
    // back. This gives -0.5 × 0.1f, rounded to float.
    const float volR = static_cast<float>(-0.5 * static_cast<double>(0.1f));
    // With the effect off by default, only routing and volume act. Out-of-range modes are clamped:
    // input mode 7 acts as Swap, -3 as Stereo, and output mode 5 as the mono fold. With a mono
    // output, the second column is expected to stay at -99, which means the core must not write
    // it.
    const Case cases[] = {
        {"stereo", {2, 2}, 0, 0, 1.0, a, b},
        {"left", {2, 2}, 1, 0, 1.0, a, a},
        {"right", {2, 2}, 2, 0, 1.0, b, b},
        {"swap", {2, 2}, 3, 0, 1.0, b, a},
        {"mono fold", {2, 2}, 0, 1, 1.0, a, a},
        {"right volume", {2, 2}, 0, 0, 0.1, a, volR},
        {"mono fold ignores right volume", {2, 2}, 0, 1, 0.1, a, a},
        {"mono in stereo out", {1, 2}, 3, 0, 1.0, a, a},
        {"input mode beyond the list is the last entry", {2, 2}, 7, 0, 1.0, b, a},
        {"input mode below the list is the first entry", {2, 2}, -3, 0, 1.0, a, b},
        {"output mode beyond the list folds", {2, 2}, 0, 5, 0.1, a, a},
        {"stereo in mono out keeps the left", {2, 1}, 0, 0, 0.1, a, -99.0f},
        {"stereo in mono out routes by the input mode", {2, 1}, 3, 0, 1.0, b, -99.0f},
    };
    for (const Case& c : cases)
    {
        // Each case gets a fresh harness, so no setting or format carries over from the previous
        // case.
        CoreHarness h(c.io);
        h.set(controlID::m_uInputChannel, c.inputMode);
        h.set(controlID::m_uOutputChannel, c.outputMode);
        h.set(controlID::m_dVolumeR, c.volumeR);
        // The refresh hands the three stored settings to the core before the single frame is
        // rendered.
        h.refresh();
        const auto out = h.render({a}, {b});
        EXPECT_EQ(out[0][0], c.expectedLeft) << c.label;
        EXPECT_EQ(out[1][0], c.expectedRight) << c.label;
    }
}

// One core through a run of format and setting changes: the signal path must follow each change at
// once and never keep the one an earlier buffer or frame used.
TEST(PluginCore, RoutingFollowsFormatAndSettingChangesOnOneCore)
{
    // One stage in a run of format and setting changes applied to a single harness.
    struct Step
    {
        const char* label;
        IoCombination io;
        double inputMode;
        double outputMode;
        bool written; // false: an unsupported format leaves the output untouched
        float expectedLeft;
        float expectedRight;
        bool frameBetween; // a directly rendered frame of another format, then the buffer again
    };
    const float a = 0.25f;
    const float b = -0.5f;
    const Step steps[] = {
        {"stereo", {2, 2}, 0, 0, true, a, b, false},
        {"swap", {2, 2}, 3, 0, true, b, a, true},
        {"mono in stereo out ignores swap", {1, 2}, 3, 0, true, a, a, false},
        {"stereo in mono out", {2, 1}, 3, 0, true, b, -99.0f, true},
        {"unsupported", {0, 1}, 3, 0, false, -99.0f, -99.0f, true},
        {"back to stereo keeps swap", {2, 2}, 3, 0, true, b, a, false},
        {"right with mono fold", {2, 2}, 2, 1, true, b, b, true},
        {"mono in mono out", {1, 1}, 2, 1, true, a, -99.0f, false},
        {"stereo again", {2, 2}, 0, 0, true, a, b, false},
    };
    // A single harness for the whole run, so any routing state left stale by an earlier step would
    // show up in a later one.
    CoreHarness h;
    // Renders two frames. When the format is unsupported, output 0 must read 0. The right column
    // is only checked for a stereo output.
    auto check = [&](const Step& step, const char* when)
    {
        const auto out = h.render({a, a}, {b, b});
        for (std::size_t i = 0; i < 2; ++i)
        {
            EXPECT_EQ(out[0][i], step.written ? step.expectedLeft : 0.0f) << step.label << when;
            if (step.io.output == kCFStereo)
            {
                EXPECT_EQ(out[1][i], step.expectedRight) << step.label << when;
            }
        }
    };
    for (const Step& step : steps)
    {
        // The format changes between buffers without a new harness, which is the situation the
        // test exists for.
        h.ioConfig = step.io;
        h.set(controlID::m_uInputChannel, step.inputMode);
        h.set(controlID::m_uOutputChannel, step.outputMode);
        h.refresh();
        check(step, "");
        if (!step.frameBetween)
            continue;

        // A lone frame in mono-to-mono format, rendered directly, between two buffers of another
        // format.
        FrameContext frame;
        float in[2] = {a, b};
        float outFrame[2] = {5.0f, 5.0f};
        frame.inputFrame = in;
        frame.outputFrame = outFrame;
        frame.ioConfig = {1, 1};
        EXPECT_TRUE(h.core.renderFrame(frame)) << step.label;
        EXPECT_EQ(outFrame[0], a) << step.label;
        // Only slot 0 is written in mono-to-mono, so slot 1 keeps its 5.
        EXPECT_EQ(outFrame[1], 5.0f) << step.label;
        // The same buffer is checked again: the format and routing of the lone frame must not
        // stick to the buffer path.
        check(step, " after a mono frame");
    }

    // Switching the effect on changes the path too: the flangers now run, so the output is no
    // longer the input.
    h.ioConfig = {2, 2};
    // OffOn 1 switches the flangers into both sides.
    h.set(controlID::m_uOffOn, 1);
    h.refresh();
    // noise with the same length and seed returns the same samples, so the dry input can be
    // rebuilt for the comparison.
    const auto wet = h.render(noise(64, 3), noise(64, 4));
    EXPECT_NE(wet[0], noise(64, 3));
    EXPECT_NE(wet[1], noise(64, 4));
}

TEST(PluginCore, MonoInMonoOutAndUnsupportedFormats)
{
    CoreHarness mono({1, 1});
    mono.set(controlID::m_dVolume, 0.5);
    mono.refresh();
    const auto out = mono.render({0.8f}, {});
    // The 0.8 input is scaled in double by the float-stored volume and then cast, the same way the
    // core does it.
    EXPECT_EQ(out[0][0], static_cast<float>(0.8 * static_cast<double>(0.5f)));

    // With the effect on, the one channel runs through the left flanger with the left settings.
    CoreHarness monoOn({1, 1});
    monoOn.set(controlID::m_uOffOn, 1);
    monoOn.set(controlID::m_dDepth, 0.0);
    monoOn.set(controlID::m_dWetDelay, 0.5); // 24 samples
    monoOn.set(controlID::m_dFeedback, 45.0);
    monoOn.set(controlID::m_dWetDelayR, 1.0); // would be 44 samples
    monoOn.set(controlID::m_dVolume, 0.5);
    monoOn.refresh();
    // Resetting at 40 kHz after the refresh rebuilds the flanger from the stored settings at a
    // rate where the delay is a whole number of samples: 40 × (0.1 + 0.5) = 24.
    ASSERT_TRUE(monoOn.core.resetForRate(ResetRequest{kWholeSampleRate, 32}));
    const auto wet = monoOn.render(impulse(200), {});
    // WetDelayR would give 40 × (0.1 + 1.0) = 44 samples. Matching taps at 24 show that the mono
    // channel uses the left settings.
    const std::vector<double> expected = combImpulseResponse(200, 24, 45.0 / 100.1);
    for (std::size_t i = 0; i < expected.size(); ++i)
        ASSERT_NEAR(wet[0][i], 0.5 * expected[i], 1e-7) << "sample " << i;

    // A format the core does not declare writes nothing, so the frame array keeps its zeros.
    CoreHarness odd({0, 1});
    // The input format 0 is not among the declared formats.
    const auto none = odd.render({0.8f}, {0.3f});
    EXPECT_EQ(none[0][0], 0.0f);
    FrameContext frame;
    float in[2] = {1.0f, 1.0f};
    float outFrame[2] = {5.0f, 5.0f};
    frame.inputFrame = in;
    frame.outputFrame = outFrame;
    frame.ioConfig = {0, 1};
    // renderFrame reports false for an undeclared format and writes nothing to the output frame.
    EXPECT_FALSE(odd.core.renderFrame(frame));
    EXPECT_EQ(outFrame[0], 5.0f);
}

// Any input whose magnitude is at or below 1e-12, and any NaN, enters as exact zero. Above that,
// the value passes unchanged.
TEST(PluginCore, DenormalGuardReadsTinyInputsAsSilence)
{
    const struct
    {
        float input;
        float expected;
    } cases[] = {
        {5e-13f, 0.0f},   {-5e-13f, 0.0f},    {1e-12f, 0.0f}, // the float nearest 1e-12 lies just below it
        {2e-12f, 2e-12f}, {-2e-12f, -2e-12f}, {std::numeric_limits<float>::quiet_NaN(), 0.0f},
    };
    for (const auto& c : cases)
    {
        // With the default effect off and unit volumes, the output shows the guarded input
        // directly.
        CoreHarness h;
        const auto out = h.render({c.input}, {c.input});
        EXPECT_EQ(out[0][0], c.expected) << c.input;
        EXPECT_EQ(out[1][0], c.expected) << c.input;
    }
}

// Each side is a comb filter of its own: its delay and feedback show in its impulse response.
TEST(PluginCore, EffectOnRunsEachSideThroughItsOwnFlanger)
{
    // Mono in, stereo out with the effect on: the single input feeds both flangers, and each
    // flanger keeps its own settings.
    CoreHarness h({1, 2});
    h.set(controlID::m_uOffOn, 1);
    h.set(controlID::m_dDepth, 0.0);
    h.set(controlID::m_dWetDelay, 0.5); // 24 samples
    h.set(controlID::m_dFeedback, 45.0);
    h.set(controlID::m_dDepthR, 0.0);
    h.set(controlID::m_dWetDelayR, 1.0); // 44 samples
    // A negative feedback gain makes the right taps alternate in sign: 0.5 at 44, about -0.4496 at
    // 88, about 0.4042 at 132.
    h.set(controlID::m_dFeedbackR, -90.0);
    h.refresh();
    // At 40 kHz the left delay is 40 × (0.1 + 0.5) = 24 samples and the right delay is 40 × (0.1 +
    // 1.0) = 44 samples.
    ASSERT_TRUE(h.core.resetForRate(ResetRequest{kWholeSampleRate, 32}));

    // 2000 samples take in dozens of echoes on each side, so a wrong delay or gain accumulates and
    // shows.
    const std::size_t length = 2000;
    const auto out = h.render(impulse(length), {});
    const std::vector<double> left = combImpulseResponse(length, 24, 45.0 / 100.1);
    const std::vector<double> right = combImpulseResponse(length, 44, -90.0 / 100.1);
    for (std::size_t i = 0; i < length; ++i)
    {
        ASSERT_NEAR(out[0][i], left[i], 1e-7) << "left, sample " << i;
        ASSERT_NEAR(out[1][i], right[i], 1e-7) << "right, sample " << i;
    }
}

// Frames called on their own (outside renderBuffers) and buffers in turn, stereo with the effect on:
// the flangers run on from where the other left them, and their state is up to date after each.
TEST(PluginCore, SingleFramesAndBuffersShareTheFlangers)
{
    CoreHarness h;
    h.set(controlID::m_uOffOn, 1);
    h.set(controlID::m_dFeedback, 60.0);
    h.set(controlID::m_dFeedbackR, -30.0);
    h.refresh();
    // The reset rebuilds both flangers at 48 kHz. The reference modules below are put into the
    // same state by hand.
    h.core.resetForRate(ResetRequest{48000.0, 16});
    FlangerModule left(44100, 1024, 88200), right(44100, 1024, 88200);
    // The default rate of 0.18 is passed through float, as the parameter stores it. Depth 50%
    // gives 0.5, and feedback is scaled by 1/100.1, so 60% gives about 0.5994.
    left.reconfigure(48000, static_cast<double>(0.18f), 0.5, LfoWaveform::Sine, 60.0 * 0.00999000999000999);
    right.reconfigure(48000, static_cast<double>(0.18f), 0.5, LfoWaveform::Sine, -30.0 * 0.00999000999000999);

    const std::vector<float> inL = noise(300, 11), inR = noise(300, 12);
    std::size_t i = 0;
    // Advances both references by one sample and requires the core's output to match exactly. i is
    // shared, so lone frames and buffers consume inL and inR in order.
    auto expectStep = [&](float outLeft, float outRight)
    {
        left.processSample(static_cast<double>(inL[i]));
        right.processSample(static_cast<double>(inR[i]));
        ASSERT_EQ(outLeft, static_cast<float>(left.lastSample())) << i;
        ASSERT_EQ(outRight, static_cast<float>(right.lastSample())) << i;
        ++i;
    };
    // Three rounds of 5 lone frames plus a 64-frame buffer use 3 × 69 = 207 of the 300 noise
    // samples.
    for (int round = 0; round < 3; ++round)
    {
        for (int single = 0; single < 5; ++single)
        {
            float in[2] = {inL[i], inR[i]};
            float out[2] = {};
            FrameContext frame;
            frame.inputFrame = in;
            frame.outputFrame = out;
            ASSERT_TRUE(h.core.renderFrame(frame));
            expectStep(out[0], out[1]);
            // After each lone frame, the LFO phase and the delay write position must already be up
            // to date, not deferred until the next buffer.
            EXPECT_EQ(h.core.leftFlangerModule().lfo().currentPhase(), left.lfo().currentPhase());
            EXPECT_EQ(h.core.rightFlangerModule().delayLine().writePosition(),
                      right.delayLine().writePosition());
        }
        const std::size_t start = i;
        const auto out = h.render(std::vector<float>(inL.begin() + static_cast<std::ptrdiff_t>(start),
                                                     inL.begin() + static_cast<std::ptrdiff_t>(start) + 64),
                                  std::vector<float>(inR.begin() + static_cast<std::ptrdiff_t>(start),
                                                     inR.begin() + static_cast<std::ptrdiff_t>(start) + 64));
        for (std::size_t f = 0; f < 64; ++f)
            expectStep(out[0][f], out[1][f]);
        EXPECT_EQ(h.core.leftFlangerModule().lfo().currentPhase(), left.lfo().currentPhase());
        // After a buffer, the read position must match too, so the buffer path advances the same
        // state that the frames use.
        EXPECT_EQ(h.core.rightFlangerModule().delayLine().readPosition(), right.delayLine().readPosition());
    }
}

// With the effect off by default, the output equals the input bit for bit and the LFO phase does
// not move, so the flangers are not run at all.
TEST(PluginCore, EffectOffLeavesTheFlangersStanding)
{
    CoreHarness h;
    const double phase = h.core.leftFlangerModule().lfo().currentPhase();
    const std::vector<float> input = noise(512, 3);
    const auto out = h.render(input, input);
    EXPECT_EQ(out[0], input);
    EXPECT_EQ(out[1], input);
    EXPECT_EQ(h.core.leftFlangerModule().lfo().currentPhase(), phase);
}

TEST(PluginCore, FrameLoopDeliversMidiPerFrame)
{
    CoreHarness h;
    // Five silent frames with an empty right vector are enough to count the per-frame calls.
    h.render(std::vector<float>(5, 0.0f), {});
    // MIDI is delivered once per frame, at offsets 0 through 4, and the frame index ends at the
    // number of frames rendered.
    EXPECT_EQ(h.midi.offsets, (std::vector<uint32_t>{0, 1, 2, 3, 4}));
    EXPECT_EQ(h.time.frameIndex, 5u);
}

TEST(PluginCore, SettingsReachTheFlangersEveryFourthBuffer)
{
    // The settings are stored but not refreshed, so only the core's own buffer count can hand them
    // on.
    CoreHarness h;
    h.set(controlID::m_dDepth, 100.0);
    h.set(controlID::m_dFeedback, 90.0);
    h.set(controlID::m_dRate, 2.0);
    h.set(controlID::m_dWetDelay, 5.0);
    h.set(controlID::m_uLFOType, 1);
    // Empty buffers still count toward the four.
    for (int i = 0; i < 3; ++i)
        h.render({}, {});
    const FlangerModule& left = h.core.leftFlangerModule();
    // The reset values are depth 0.5, feedback 0 and offset 0.
    EXPECT_EQ(left.depthValue(), 0.5) << "three buffers keep the reset values";
    EXPECT_EQ(left.feedbackGain(), 0.0);
    EXPECT_EQ(left.offset(), 0.0);

    h.render({}, {});
    EXPECT_EQ(left.depthValue(), 1.0);
    // 90 / 100.1 ≈ 0.8991, which stays below 0.9.
    EXPECT_NEAR(left.feedbackGain(), 0.899100899100899, 1e-15);
    EXPECT_EQ(left.offset(), 5.0);
    EXPECT_EQ(left.lfo().currentFrequency(), 2.0);
    EXPECT_EQ(left.lfo().currentWaveform(), LfoWaveform::Triangle);
    // There is no right-side LFO type, so the one setting changes both sides.
    EXPECT_EQ(h.core.rightFlangerModule().lfo().currentWaveform(), LfoWaveform::Triangle);
    EXPECT_EQ(h.core.rightFlangerModule().depthValue(), 0.5) << "the right side keeps its own settings";

    // A change stored just after a refresh waits for the next one, four buffers on.
    h.set(controlID::m_dDepth, 20.0);
    // Together with the depth change on the preceding line, this is stored just after the fourth
    // buffer's refresh.
    h.set(controlID::m_uLFOType, 0);
    for (int i = 0; i < 3; ++i)
        h.render({}, {});
    EXPECT_EQ(left.depthValue(), 1.0);
    h.render({}, {});
    // 20 × 0.01 need not be exactly 0.2, so a tolerant comparison is used.
    EXPECT_DOUBLE_EQ(left.depthValue(), 0.2);
    EXPECT_EQ(left.lfo().currentWaveform(), LfoWaveform::Sine);
}

// A refresh hands a setting on only when its bound value changed since the last time: each change
// must still arrive, a return to an earlier value and a zero feedback changing sign included.
TEST(PluginCore, EveryChangedSettingReachesItsFlanger)
{
    struct Step
    {
        const char* label;
        uint32_t id;
        double value;
        double expected; // as the left flanger holds it
        // A plain function pointer. The capture-free lambdas below convert to it.
        double (*read)(const FlangerModule&);
    };
    auto depth = [](const FlangerModule& f) { return f.depthValue(); };
    auto feedback = [](const FlangerModule& f) { return f.feedbackGain(); };
    // The waveform is turned into a double, so one read signature serves every step.
    auto waveform = [](const FlangerModule& f) { return static_cast<double>(f.lfo().currentWaveform()); };
    const double triangle = static_cast<double>(LfoWaveform::Triangle);
    const double sine = static_cast<double>(LfoWaveform::Sine);
    // Returning to 20 after 50 catches a check made against a value older than the last one. -0.0
    // equals the default 0.0 under ==, yet the flanger must end with a negative zero, and then
    // +0.0 must replace it again. The signbit check below tells these apart.
    const Step steps[] = {
        {"depth 20", controlID::m_dDepth, 20.0, 20.0 * 0.01, depth},
        {"depth 50", controlID::m_dDepth, 50.0, 50.0 * 0.01, depth},
        {"depth back to 20", controlID::m_dDepth, 20.0, 20.0 * 0.01, depth},
        {"feedback -0", controlID::m_dFeedback, -0.0, -0.0, feedback},
        {"feedback +0", controlID::m_dFeedback, 0.0, 0.0, feedback},
        {"triangle", controlID::m_uLFOType, 1, triangle, waveform},
        {"sine", controlID::m_uLFOType, 0, sine, waveform},
        {"triangle again", controlID::m_uLFOType, 1, triangle, waveform},
    };
    CoreHarness h;
    for (const Step& step : steps)
    {
        h.set(step.id, step.value);
        // Each step refreshes on its own, so every change has to pass the changed-since-last-time
        // test by itself.
        h.refresh();
        const double held = step.read(h.core.leftFlangerModule());
        EXPECT_EQ(held, step.expected) << step.label;
        EXPECT_EQ(std::signbit(held), std::signbit(step.expected)) << step.label;
    }
}

TEST(PluginCore, ResetForRateReconfiguresBothFlangers)
{
    CoreHarness h;
    h.set(controlID::m_uOffOn, 1);
    h.set(controlID::m_dWetDelay, 3.0);
    h.set(controlID::m_dFeedbackR, -90.0);
    // Each side its own rate and depth, so a side set up from the other's settings shows.
    h.set(controlID::m_dRate, 1.0);
    h.set(controlID::m_dRateR, 0.5);
    h.set(controlID::m_dDepthR, 80.0);
    h.set(controlID::m_uLFOType, 1);
    h.refresh();
    // Running noise and then an empty buffer moves the refresh counter and fills the delay lines
    // before the reset.
    h.render(noise(300, 1), noise(300, 2));
    h.render({}, {});
    const uint32_t counter = h.core.buffersSinceRefresh();

    // A reset at 48 kHz with format code 32 rebuilds both flangers from the stored settings.
    EXPECT_TRUE(h.core.resetForRate(ResetRequest{48000.0, 32}));
    EXPECT_EQ(h.core.sampleRate, 48000.0);
    EXPECT_EQ(h.core.sampleFormatCode, 32u);
    EXPECT_EQ(h.core.sampleRateInHz(), 48000);
    EXPECT_EQ(h.core.buffersSinceRefresh(), counter) << "the refresh counter runs on";
    for (const FlangerModule* f : {&h.core.leftFlangerModule(), &h.core.rightFlangerModule()})
    {
        // The line length is twice the rate: 2 × 48000 = 96000, just as 88200 = 2 × 44100 by
        // default.
        EXPECT_EQ(f->length(), 96000);
        EXPECT_EQ(f->delayLine().length(), 96000);
        EXPECT_EQ(f->lfo().currentWaveform(), LfoWaveform::Triangle);
    }
    // The phase increment is 1024 × frequency / rate. For the left side at 1 Hz this gives about
    // 0.02133; for the right side at 0.5 Hz it gives half that.
    EXPECT_DOUBLE_EQ(h.core.leftFlangerModule().lfo().phaseIncrement(), 1024.0 * 1.0 / 48000.0);
    EXPECT_DOUBLE_EQ(h.core.rightFlangerModule().lfo().phaseIncrement(), 1024.0 * 0.5 / 48000.0);
    // The left depth keeps its default of 50%, giving 0.5. The right depth of 80% gives 0.8, so
    // the two sides did not swap settings.
    EXPECT_DOUBLE_EQ(h.core.leftFlangerModule().depthValue(), 0.5);
    EXPECT_DOUBLE_EQ(h.core.rightFlangerModule().depthValue(), 0.8);
    EXPECT_EQ(h.core.leftFlangerModule().offset(), 3.0);
    EXPECT_NEAR(h.core.rightFlangerModule().feedbackGain(), -0.899100899100899, 1e-15);

    // The lines restart empty: silence in gives silence out.
    const auto out = h.render(std::vector<float>(600, 0.0f), std::vector<float>(600, 0.0f));
    EXPECT_EQ(out[0], std::vector<float>(600, 0.0f));
    EXPECT_EQ(out[1], std::vector<float>(600, 0.0f));
}

TEST(PluginCore, UnusableSampleRatesAreRefusedAndChangeNothing)
{
    // Zero, negative, below 1 Hz, NaN, infinity and an oversized rate must each be refused.
    const double rates[] = {
        0.0, -44100.0, 0.5, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
        1e12};
    for (double rate : rates)
    {
        PluginCore core;
        EXPECT_FALSE(core.resetForRate(ResetRequest{rate, 32})) << rate;
        // A refused reset leaves the rate, the format code and the flanger length at their
        // construction values.
        EXPECT_EQ(core.sampleRate, 44100.0) << rate;
        EXPECT_EQ(core.sampleFormatCode, 16u) << rate;
        EXPECT_EQ(core.leftFlangerModule().length(), 88200) << rate;
    }
    // The edges of the accepted range still work.
    PluginCore low;
    EXPECT_TRUE(low.resetForRate(ResetRequest{1.0, 32}));
    // 1 Hz is accepted, and the line length is 2 × 1 = 2.
    EXPECT_EQ(low.leftFlangerModule().length(), 2);
}

TEST(PluginCore, OutOfRangeSettingsGiveFiniteOutput)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const double values[] = {nan, inf, -inf, 1e30, -1e30, -5.0, 1e6};
    // The continuous settings of both sides: the left ids 0 to 4 and their right twins 10 to 14.
    const uint32_t continuous[] = {0, 1, 2, 3, 4, 10, 11, 12, 13, 14};
    // InputChannel, LFO Type and OutputChannel. OffOn is left out so that the effect stays on.
    const uint32_t lists[] = {8, 5, 49};
    for (double value : values)
    {
        CoreHarness h;
        h.set(controlID::m_uOffOn, 1);
        for (uint32_t id : continuous)
            h.set(id, value);
        for (uint32_t id : lists)
            h.set(id, value);
        h.refresh();
        // The reset after the refresh rebuilds the flangers, so clamping has to hold on this path
        // as well as on the refresh.
        ASSERT_TRUE(h.core.resetForRate(ResetRequest{44100.0, 32}));
        for (int block = 0; block < 8; ++block)
        {
            // Eight blocks with feedback give any non-finite value time to grow.
            const auto out = h.render(noise(512, static_cast<unsigned>(block)), noise(512, 99));
            ASSERT_TRUE(allFinite(out[0])) << value;
            ASSERT_TRUE(allFinite(out[1])) << value;
        }
        for (const FlangerModule* f : {&h.core.leftFlangerModule(), &h.core.rightFlangerModule()})
        {
            // Whatever came in, each flanger holds depth in [0, 1], a feedback gain of magnitude
            // at most 0.9, an offset in [0, 5] ms and a frequency between 0.02f and 2 Hz.
            EXPECT_GE(f->depthValue(), 0.0) << value;
            EXPECT_LE(f->depthValue(), 1.0) << value;
            EXPECT_LE(std::fabs(f->feedbackGain()), 0.9) << value;
            EXPECT_GE(f->offset(), 0.0) << value;
            EXPECT_LE(f->offset(), 5.0) << value;
            EXPECT_GE(f->lfo().currentFrequency(), static_cast<double>(0.02f)) << value;
            EXPECT_LE(f->lfo().currentFrequency(), 2.0) << value;
        }
    }
}

// A host glitch of one infinite sample must not leave the flangers' feedback loops producing NaN.
TEST(PluginCore, AnInfiniteInputSampleDoesNotPoisonTheFlangers)
{
    const float inf = std::numeric_limits<float>::infinity();
    for (IoCombination io : {IoCombination{kCFMono, kCFMono}, IoCombination{kCFStereo, kCFStereo}})
    {
        CoreHarness h(io);
        h.set(controlID::m_uOffOn, 1);
        h.set(controlID::m_dFeedback, 90.0);
        h.set(controlID::m_dFeedbackR, -90.0);
        h.refresh();
        std::vector<float> left = noise(512, 1), right = noise(512, 2);
        // One infinite sample in each input channel while the feedback is at its limit, +90 on the
        // left and -90 on the right.
        left[10] = inf;
        right[20] = -inf;
        h.render(left, right);
        // Later blocks of fresh noise must come out finite, so the infinity must not stay in the
        // delay lines.
        for (int block = 0; block < 4; ++block)
        {
            const auto out = h.render(noise(512, 3 + block), noise(512, 9 + block));
            ASSERT_TRUE(allFinite(out[0])) << "block " << block;
            if (io.output == kCFStereo)
            {
                ASSERT_TRUE(allFinite(out[1])) << "block " << block;
            }
        }
    }
}

TEST(PluginCore, VolumesOutsideTheirRangeAreHeldAtTheEdge)
{
    CoreHarness h;
    // A Volume of 5 is outside the [0.1, 1] range, and VolumeR is NaN.
    h.set(controlID::m_dVolume, 5.0);
    h.set(controlID::m_dVolumeR, std::numeric_limits<double>::quiet_NaN());
    h.refresh();
    const auto out = h.render({0.5f}, {0.5f});
    EXPECT_EQ(out[0][0], 0.5f); // held at 1.0
    EXPECT_EQ(out[1][0], 0.5f); // NaN gives the default 1.0
}

TEST(PluginCore, BlockModeCopiesInputsToOutputs)
{
    CoreHarness h;
    // Turning processFrames off selects the block path instead of the frame loop.
    h.core.description.processFrames = false;
    const std::vector<float> in = noise(100, 5);
    const auto out = h.render(in, in);
    // With the effect off, the block path passes the input through unchanged.
    EXPECT_EQ(out[0], in);
    EXPECT_EQ(out[1], in);
    // MIDI is delivered for every frame of each block, at its offset in the buffer.
    std::vector<uint32_t> offsets(100);
    for (uint32_t i = 0; i < 100; ++i)
        offsets[i] = i;
    EXPECT_EQ(h.midi.offsets, offsets);
}

TEST(PluginCore, EditorCallsChangeNothing)
{
    PluginCore core;
    // Editor calls return false and leave Depth at its default of 50, so they do not write
    // parameters.
    EXPECT_FALSE(core.onEditorParameterChange(controlID::m_dDepth, 10.0));
    EXPECT_FALSE(core.onEditorMessage(EditorMessage{}));
    EXPECT_EQ(core.parameterById(controlID::m_dDepth)->plainValue(), 50.0f);
}

#if defined(__x86_64__) || defined(_M_X64)
TEST(PluginCore, StartUpLeavesTheCallingThreadsFloatingPointMode)
{
    // The MXCSR register is saved so that the thread's mode can be restored after the loop.
    const unsigned int saved = _mm_getcsr();
    // The low six bits are sticky exception flags that any arithmetic sets.
    const unsigned int controls = ~0x3Fu;
    // Three modes: both of the 0x8040 bits cleared, both set, and only 0x8000 set.
    for (const unsigned int mode : {saved & ~0x8040u, saved | 0x8040u, saved | 0x8000u})
    {
        _mm_setcsr(mode);
        PluginCore core;
        // Whatever startUp does internally, the control bits must read back as they were before
        // the call.
        EXPECT_TRUE(core.startUp(ModuleLocation{}));
        EXPECT_EQ(_mm_getcsr() & controls, mode & controls) << std::hex << mode;
    }
    _mm_setcsr(saved);
}
#endif

// Stereo in, mono out runs the stereo path and keeps what the "Mono" output mode would put on
// output 0: the same samples, bit for bit, for every input mode, with the effect on.
TEST(PluginCore, StereoInMonoOutIsTheMonoFoldOfTheStereoPath)
{
    for (double inputMode : {0.0, 1.0, 2.0, 3.0})
    {
        // The reference uses stereo output with the Mono output mode. The harness under test uses
        // the stereo-in, mono-out format.
        CoreHarness folded({kCFStereo, kCFStereo});
        CoreHarness mono({kCFStereo, kCFMono});
        for (CoreHarness* h : {&folded, &mono})
        {
            h->set(controlID::m_uOffOn, 1);
            h->set(controlID::m_uInputChannel, inputMode);
            h->set(controlID::m_dFeedback, 60.0);
            h->set(controlID::m_dDepthR, 90.0);
            h->set(controlID::m_dVolume, 0.7);
            h->set(controlID::m_dVolumeR, 0.2);
            h->refresh();
        }
        // Only the reference gets the Mono output mode. The mono harness keeps Stereo, so its fold
        // has to come from the format alone.
        folded.set(controlID::m_uOutputChannel, 1);
        folded.refresh();
        // Both harnesses go through the same number of refreshes before rendering, so the two
        // cores see the same sequence of calls.
        mono.refresh();
        const auto expected = folded.render(noise(3000, 21), noise(3000, 22));
        const auto actual = mono.render(noise(3000, 21), noise(3000, 22));
        EXPECT_EQ(actual[0], expected[0]) << "input mode " << inputMode;
        // The effect must actually have run; otherwise an unchanged copy of the input would pass
        // trivially.
        EXPECT_NE(actual[0], noise(3000, 21)) << "the effect ran";
    }
}

// Settings at the exact ends of their ranges reach the flangers as the parameters store them.
TEST(PluginCore, SettingsAtTheirBoundsPassUnchanged)
{
    const struct
    {
        const char* label;
        double low;
        double high;
        uint32_t id;
        double (*read)(const FlangerModule&);
        // The factor from the stored setting to the flanger's value: 0.01 for percent depth and
        // 1/100.1 for percent feedback.
        double scale;
    } cases[] = {
        {"rate", 0.02, 2.0, controlID::m_dRate,
         [](const FlangerModule& f) { return f.lfo().currentFrequency(); }, 1.0},
        {"depth", 0.0, 100.0, controlID::m_dDepth, [](const FlangerModule& f) { return f.depthValue(); },
         0.01},
        {"feedback", -90.0, 90.0, controlID::m_dFeedback,
         [](const FlangerModule& f) { return f.feedbackGain(); }, 0.00999000999000999},
        {"wet delay", 0.0, 5.0, controlID::m_dWetDelay, [](const FlangerModule& f) { return f.offset(); },
         1.0},
    };
    for (const auto& c : cases)
        for (double bound : {c.low, c.high})
        {
            CoreHarness h;
            h.set(c.id, bound);
            // The right side's twin id is the left id plus 10, as the parameter table shows (Rate
            // 1 and RateR 11).
            h.set(c.id + 10, bound); // the right side's twin
            h.refresh();
            // The parameters keep single precision, so the value expected is the bound rounded to
            // float. For example, 0.02 becomes 0.02f, which is slightly below 0.02.
            const double stored = static_cast<double>(static_cast<float>(bound));
            EXPECT_EQ(c.read(h.core.leftFlangerModule()), stored * c.scale) << c.label << " " << bound;
            EXPECT_EQ(c.read(h.core.rightFlangerModule()), stored * c.scale) << c.label << " " << bound;
            // The reset takes the same values.
            ASSERT_TRUE(h.core.resetForRate(ResetRequest{48000.0, 0}));
            EXPECT_EQ(c.read(h.core.leftFlangerModule()), stored * c.scale) << c.label << " reset";
        }
}

// A stored list value outside its list selects the entry the controller shows: the nearest one.
TEST(PluginCore, ListValuesOutsideTheirListSelectTheNearestEntry)
{
    CoreHarness on;
    // The OffOn list has two entries, so 2 is nearest to entry 1, on.
    on.set(controlID::m_uOffOn, 2.0);
    on.refresh();
    const auto wet = on.render(noise(256, 5), noise(256, 6));
    EXPECT_NE(wet[0], noise(256, 5)) << "OffOn 2 is on";

    CoreHarness off;
    // -1 is nearest to entry 0, off, so the output stays dry.
    off.set(controlID::m_uOffOn, -1.0);
    off.refresh();
    EXPECT_EQ(off.render(noise(256, 5), noise(256, 6))[0], noise(256, 5)) << "OffOn -1 is off";

    const struct
    {
        double stored;
        LfoWaveform waveform;
    } shapes[] = {{-1.0, LfoWaveform::Sine}, {0.5, LfoWaveform::Sine}, {5.0, LfoWaveform::Triangle}};
    for (const auto& s : shapes)
    {
        CoreHarness h;
        h.set(controlID::m_uLFOType, s.stored);
        h.refresh();
        EXPECT_EQ(h.core.leftFlangerModule().lfo().currentWaveform(), s.waveform) << s.stored;
        // The reset has to map the stored list value the same way, and it is checked on the other
        // side.
        ASSERT_TRUE(h.core.resetForRate(ResetRequest{48000.0, 0}));
        EXPECT_EQ(h.core.rightFlangerModule().lfo().currentWaveform(), s.waveform) << s.stored;
    }
}
