/*
 * Defines the regression render cases and renders each one through a freshly created plug-in
 * instance. A case names its input and output channel counts, block size, sample rate and the
 * settings to send at given block indices. renderCase builds buses and buffers for it, queues the
 * settings by parameter title, runs kPrerollBlocks silent blocks and then the signal block by
 * block, and collects the interleaved output. renderCases assembles the hand-written table and the
 * bound, out-of-list and preset cases once and keeps them, while renderDemo renders the demo
 * settings through OfflineRenderer instead.
 */
#include "rendercases.h"

#include "demosignal.h"
#include "factorybank.h"
#include "hostprocessdata.h"
#include "offlinerenderer.h"
#include "parametertext.h"
#include "plugininstance.h"
#include "pluginmodule.h"

#include "pluginterfaces/vst/vstspeaker.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <limits>

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace
{
constexpr int kPrerollBlocks = 3; // the settings given with the first block apply at the fourth
constexpr double kSignalSeconds = 1.0;
constexpr double kLoudSeconds = 0.7; // then silence: the flangers' feedback tails

// Included in a case's settings to switch the effect on; cases such as stereo_off_volumes and
// mono_output_off leave it out.
const Setting kOn{"OffOn", "SWITCH ON"};

// A setting with text is converted by the controller's own text parsing; one without text sends
// its normalized value unchanged, which is how cases send host values such as NaN, 1.5 or -0.5.
bool queueSettings(PluginInstance& plugin, const std::vector<Setting>& settings,
                   HostParameterChanges& changes, std::string& error)
{
    for (const Setting& setting : settings)
    {
        ParameterInfo info{};
        ParamValue normalized = setting.normalized;
        // The first unknown title or unparsable text stops the batch with error set, and the
        // changes queued before it stay in changes.
        if (!plugin.findParameter(setting.title, info))
        {
            error = std::string("no parameter titled ") + setting.title;
            return false;
        }
        if (setting.value && !normalizedFromText(plugin.controller(), info, setting.value, normalized, error))
            return false;
        changes.addChange(info.id, normalized);
    }
    return true;
}

// The demo signal, loud for kLoudSeconds and silent after that.
AudioData caseSignal(double sampleRate)
{
    AudioData signal = DemoSignal::generate(kSignalSeconds, sampleRate);
    // At 48 kHz this keeps 33600 frames loud; the fill offset doubles that because the demo signal
    // is read as interleaved stereo, so it zeroes from sample 67200 to the end of the one-second
    // signal.
    const auto loudFrames = static_cast<size_t>(kLoudSeconds * sampleRate);
    std::fill(signal.samples.begin() + static_cast<std::ptrdiff_t>(loudFrames * 2), signal.samples.end(),
              0.0f);
    return signal;
}
} // namespace

const char* const kDemoCaseName = "demo";

namespace
{
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

// Each continuous parameter alone at the host's lowest and highest value, with the effect on.
void addBoundCases(std::vector<RenderCase>& cases)
{
    // Ten titles, each with a _min case at host value 0.0 and a _max case at 1.0, give twenty
    // cases named like bound_Feedback_min.
    static const char* const kContinuous[] = {"Volume",  "Rate",  "Depth",  "Feedback",  "WetDelay",
                                              "VolumeR", "RateR", "DepthR", "FeedbackR", "WetDelayR"};
    for (const char* title : kContinuous)
        for (const auto& [suffix, bound] : {std::pair{"_min", 0.0}, std::pair{"_max", 1.0}})
            cases.push_back({std::string("bound_") + title + suffix,
                             2,
                             2,
                             512,
                             48000.0,
                             {{0, {kOn, {title, nullptr, bound}}}}});
}

// Host values beyond 0..1 for every list: each selects the nearest entry.
void addOutOfListCases(std::vector<RenderCase>& cases)
{
    // Each title is paired with one host value outside 0..1, and Feedback 50 is sent alongside it
    // in every one of these cases.
    const std::pair<const char*, double> kBeyond[] = {{"InputChannel", 1.5}, {"OffOn", 2.0},
                                                      {"LFO Type", 1.25},    {"OutputChannel", 7.0},
                                                      {"VIEW", -0.5},        {"Scale GUI", 3.0}};
    for (const auto& [title, value] : kBeyond)
    {
        std::string name = std::string("out_of_list_") + title;
        // Spaces become underscores, so LFO Type gives out_of_list_LFO_Type and Scale GUI gives
        // out_of_list_Scale_GUI.
        std::replace(name.begin(), name.end(), ' ', '_');
        cases.push_back(
            {name, 2, 2, 512, 48000.0, {{0, {kOn, {"Feedback", "50"}, {title, nullptr, value}}}}});
    }
}

// Every bank preset, chosen through the program-change parameter alone.
void addPresetCases(std::vector<RenderCase>& cases)
{
    // Program numbers start at 1; program 0, which presetCase names Factory Preset, is not added
    // here.
    for (unsigned k = 1; k <= FactoryBank::kPresetCount; ++k)
        cases.push_back(presetCase(k));
}

// No value lies exactly on a range bound and every list entry is a real one.
std::vector<RenderCase> settingsTable()
{
    // Each row reads: case name, input channels, output channels, block size, sample rate, then
    // the settings to send at each block index, where {title, text} is parsed from display text
    // and {title, nullptr, value} is sent as a host value.
    return {
        {"stereo_sine_defaults_on", 2, 2, 512, 48000.0, {{0, {kOn}}}},
        {"stereo_off_volumes", 2, 2, 512, 48000.0, {{0, {{"Volume", "0.5"}, {"VolumeR", "0.3"}}}}},
        {"stereo_triangle_feedback",
         2,
         2,
         64,
         48000.0,
         {{0,
           {kOn,
            {"LFO Type", "Tri"},
            {"Rate", "1.3"},
            {"RateR", "0.9"},
            {"Depth", "99"},
            {"DepthR", "62.5"},
            {"Feedback", "85"},
            {"FeedbackR", "-85"},
            {"WetDelay", "2.5"},
            {"WetDelayR", "4.9"}}}}},
        {"input_left",
         2,
         2,
         333,
         48000.0,
         {{0, {kOn, {"InputChannel", "Left"}, {"Rate", "0.7"}, {"RateR", "1.9"}, {"Feedback", "30"}}}}},
        {"input_right",
         2,
         2,
         512,
         48000.0,
         {{0,
           {kOn,
            {"InputChannel", "Right"},
            {"Depth", "30"},
            {"DepthR", "70"},
            {"Feedback", "-40"},
            {"FeedbackR", "40"}}}}},
        {"input_swap_triangle",
         2,
         2,
         64,
         48000.0,
         {{0, {kOn, {"InputChannel", "Swap"}, {"LFO Type", "Tri"}, {"Rate", "0.25"}, {"WetDelayR", "1.5"}}}}},
        {"mono_output",
         2,
         2,
         512,
         48000.0,
         {{0, {kOn, {"OutputChannel", "Mono"}, {"Volume", "0.8"}, {"VolumeR", "0.2"}, {"Feedback", "60"}}}}},
        {"mono_output_off", 2, 2, 512, 48000.0, {{0, {{"OutputChannel", "Mono"}, {"Volume", "0.6"}}}}},
        {"mono_in_stereo_out",
         1,
         2,
         100,
         48000.0,
         {{0, {kOn, {"Rate", "0.4"}, {"RateR", "1.1"}, {"FeedbackR", "75"}, {"DepthR", "90"}}}}},
        {"mono_in_mono_out",
         1,
         1,
         64,
         48000.0,
         {{0, {kOn, {"LFO Type", "Tri"}, {"Feedback", "70"}, {"WetDelay", "0.7"}, {"Volume", "0.9"}}}}},
        {"mono_in_mono_out_off", 1, 1, 512, 48000.0, {{0, {{"Volume", "0.25"}}}}},
        {"high_feedback_tail",
         2,
         2,
         512,
         48000.0,
         {{0,
           {kOn,
            {"Feedback", "89.5"},
            {"FeedbackR", "-89.5"},
            {"Depth", "1"},
            {"DepthR", "2"},
            {"Rate", "1.5"}}}}},
        {"odd_block",
         2,
         2,
         7,
         48000.0,
         {{0, {kOn, {"Rate", "1.95"}, {"Depth", "45"}, {"Feedback", "-20"}, {"VolumeR", "0.7"}}}}},
        {"rate_44100",
         2,
         2,
         512,
         44100.0,
         {{0, {kOn, {"Rate", "0.6"}, {"RateR", "0.05"}, {"Feedback", "50"}, {"WetDelay", "3"}}}}},
        // Settings change while the flangers run; switching off and on again keeps their lines.
        {"changes_mid_run",
         2,
         2,
         256,
         48000.0,
         {{0, {kOn, {"Rate", "0.3"}, {"Feedback", "40"}}},
          {40,
           {{"LFO Type", "Tri"}, {"Rate", "1.7"}, {"Feedback", "-60"}, {"WetDelay", "1"}, {"DepthR", "80"}}},
          {80, {{"OffOn", "SWITCH OFF"}, {"Volume", "0.4"}}},
          {100, {kOn, {"InputChannel", "Swap"}, {"LFO Type", "Sin"}, {"OutputChannel", "Mono"}}},
          {140, {{"OutputChannel", "Stereo"}, {"FeedbackR", "88"}, {"WetDelayR", "0.2"}}}}},
        {"stereo_in_mono_out",
         2,
         1,
         512,
         48000.0,
         {{0, {kOn, {"Rate", "0.8"}, {"RateR", "1.6"}, {"Feedback", "45"}, {"VolumeR", "0.5"}}}}},
        {"stereo_in_mono_out_off", 2, 1, 128, 48000.0, {{0, {{"Volume", "0.7"}, {"VolumeR", "0.4"}}}}},
        // The host's bypass switched on and off while the effect is on.
        {"bypass_mid_render",
         2,
         2,
         256,
         48000.0,
         {{0, {kOn, {"Feedback", "60"}, {"InputChannel", "Swap"}, {"Bypass", nullptr, 1.0}}},
          {60, {{"Bypass", nullptr, 0.0}}},
          {120, {{"Bypass", nullptr, 1.0}}},
          {160, {{"Bypass", nullptr, 0.0}}}}},
        {"effect_on_off_mid_render",
         2,
         2,
         256,
         48000.0,
         {{0, {kOn, {"Feedback", "-70"}, {"Depth", "90"}}},
          {30, {{"OffOn", "SWITCH OFF"}}},
          {60, {kOn}},
          {90, {{"OffOn", "SWITCH OFF"}}},
          {120, {kOn}}}},
        // Values no host should send: not numbers, infinite; each is no value or its nearest bound.
        {"non_numbers",
         2,
         2,
         512,
         48000.0,
         {{0,
           {kOn,
            {"Rate", nullptr, kNaN},
            {"Depth", nullptr, kInfinity},
            {"Feedback", nullptr, -kInfinity},
            {"InputChannel", nullptr, kNaN},
            {"VolumeR", nullptr, -0.5}}}}},
    };
}
} // namespace

const std::vector<RenderCase>& renderCases()
{
    // The local static is built once, on the first call, and the same vector is returned after
    // that; case order is the table, then the bound, out-of-list and preset cases.
    static const std::vector<RenderCase> cases = []
    {
        std::vector<RenderCase> table = settingsTable();
        addBoundCases(table);
        addOutOfListCases(table);
        addPresetCases(table);
        return table;
    }();
    return cases;
}

RenderCase presetCase(unsigned program)
{
    // Program 0 names the case preset_factory_preset; any other program takes its bank entry's
    // name, so program must not exceed kPresetCount.
    const char* name = program == 0 ? "Factory Preset" : FactoryBank::kPresets[program - 1].name;
    // "Slow Jet Sweep" -> preset_slow_jet_sweep
    std::string caseName = "preset_";
    // Each run of characters that are not letters or digits becomes a single underscore, and a
    // trailing one is dropped below; the underscore already ending preset_ keeps a name that
    // starts with a space from doubling it.
    for (const char* c = name; *c; ++c)
    {
        if (std::isalnum(static_cast<unsigned char>(*c)))
            caseName += static_cast<char>(std::tolower(static_cast<unsigned char>(*c)));
        else if (caseName.back() != '_')
            caseName += '_';
    }
    if (caseName.back() == '_')
        caseName.pop_back();
    // The program list's own mapping: program k of n at k / (n - 1).
    const double normalized = static_cast<double>(program) / static_cast<double>(FactoryBank::kPresetCount);
    // As computed, program 0 is sent as 0.0 and program kPresetCount as 1.0, through MyPresets
    // alone at block 0, with no other setting sent.
    return {caseName, 2, 2, 512, 48000.0, {{0, {{"MyPresets", nullptr, normalized}}}}};
}

bool renderDemo(PluginModule& module, AudioData& output, std::string& error)
{
    // scripts/demo.sh: 8 s of the demo signal at 48 kHz, 512-frame blocks, three silent blocks first.
    auto plugin = PluginInstance::create(module.factory(), error);
    if (!plugin)
        return false;
    RenderSettings settings;
    settings.sampleRate = 48000.0;
    settings.blockSize = 512;
    settings.prerollBlocks = kPrerollBlocks;
    // The input's channel count, not a fixed one, sets up the renderer.
    const AudioData input = DemoSignal::generate(8.0, settings.sampleRate);
    OfflineRenderer renderer(*plugin);
    if (!renderer.prepare(input.channels, settings, error))
        return false;
    const std::vector<Setting> demo = {kOn,
                                       {"Rate", "0.5"},
                                       {"Depth", "80"},
                                       {"Feedback", "60"},
                                       {"RateR", "0.4"},
                                       {"DepthR", "80"},
                                       {"FeedbackR", "-60"}};
    for (const Setting& setting : demo)
    {
        ParameterInfo info{};
        ParamValue normalized = 0.0;
        // Each demo setting must resolve by title and text; the failing title is put before the
        // conversion's error, which can be empty when only the title lookup failed.
        if (!plugin->findParameter(setting.title, info) ||
            !normalizedFromText(plugin->controller(), info, setting.value, normalized, error))
        {
            error = std::string("cannot set ") + setting.title + ": " + error;
            return false;
        }
        renderer.setParameter(info.id, normalized);
    }
    return renderer.run(input, output, nullptr, error);
}

bool renderCase(PluginModule& module, const RenderCase& test, AudioData& output, std::string& error,
                const AudioData* givenSignal)
{
    // A new instance for every render, so the state left by an earlier case is not used.
    auto plugin = PluginInstance::create(module.factory(), error);
    if (!plugin)
        return false;
    // Any channel count other than 1 asks for stereo; the counts are checked against the prepared
    // buffers below.
    SpeakerArrangement in = test.inputChannels == 1 ? SpeakerArr::kMono : SpeakerArr::kStereo;
    SpeakerArrangement out = test.outputChannels == 1 ? SpeakerArr::kMono : SpeakerArr::kStereo;
    if (plugin->processor()->setBusArrangements(&in, 1, &out, 1) != kResultOk ||
        plugin->setup(test.sampleRate, test.blockSize) != kResultOk)
    {
        error = "the plug-in refused the bus layout or the set-up";
        return false;
    }
    plugin->activate();
    HostProcessData buffers;
    buffers.prepare(plugin->component(), plugin->processor(), test.blockSize, test.sampleRate);
    // A successful setBusArrangements call alone is not taken as enough: the channel counts of the
    // prepared buffers must match the case too.
    if (buffers.inputChannelCount(0) != test.inputChannels ||
        buffers.outputChannelCount(0) != test.outputChannels)
    {
        error = "the buses do not have the asked channel counts";
        return false;
    }

    // A given signal, as the preset bank test passes one, is copied; otherwise the case signal at
    // the case's rate is used.
    const AudioData signal = givenSignal ? *givenSignal : caseSignal(test.sampleRate);
    const size_t frames = signal.frames();
    const auto block = static_cast<size_t>(test.blockSize);
    // Queues every change whose atBlock equals blockIndex, in table order, so several entries for
    // one block are all sent together.
    auto settingsAt = [&](int blockIndex) -> bool
    {
        for (const SettingsChange& change : test.changes)
            if (change.atBlock == blockIndex &&
                !queueSettings(*plugin, change.settings, buffers.inputChanges, error))
                return false;
        return true;
    };

    // Block 0's settings are queued before the preroll, so they go with the first silent block;
    // the main loop therefore skips block 0.
    if (!settingsAt(0))
        return false;
    for (int i = 0; i < kPrerollBlocks; ++i)
    {
        // The input buffers are zeroed for every preroll block, so only silence reaches the
        // plug-in before the signal; the preroll's process result is not checked.
        for (int c = 0; c < test.inputChannels; ++c)
            std::memset(buffers.input(0, c), 0, block * sizeof(float));
        buffers.process(plugin->processor(), test.blockSize);
    }

    output.sampleRate = static_cast<int>(test.sampleRate);
    output.channels = test.outputChannels;
    // The output has exactly the signal's frame count, so anything the plug-in produces after the
    // last input frame is not kept; tails show only within the signal's silent part.
    output.samples.assign(frames * static_cast<size_t>(test.outputChannels), 0.0f);
    int blockIndex = 0;
    // Block indices count signal blocks only: with 256-frame blocks the one-second signal at 48
    // kHz has 188 blocks, the last of 128 frames, so a change at block 140 starts at frame 35840.
    for (size_t start = 0; start < frames; start += block, ++blockIndex)
    {
        if (blockIndex > 0 && !settingsAt(blockIndex))
            return false;
        // The last block is shorter when the block size does not divide the length: 48000 frames
        // in 333-frame blocks give 144 full blocks and one of 48.
        const size_t count = std::min(block, frames - start);
        // The signal is read as two interleaved channels, so a mono-input case takes only the left
        // channel.
        for (int c = 0; c < test.inputChannels; ++c)
            for (size_t f = 0; f < count; ++f)
                buffers.input(0, c)[f] = signal.samples[(start + f) * 2 + static_cast<size_t>(c)];
        if (buffers.process(plugin->processor(), static_cast<int32>(count)) != kResultOk)
        {
            error = "process failed";
            return false;
        }
        // Each output channel's block is written back interleaved at outputChannels samples per
        // frame.
        for (int c = 0; c < test.outputChannels; ++c)
            for (size_t f = 0; f < count; ++f)
                output.samples[(start + f) * static_cast<size_t>(test.outputChannels) +
                               static_cast<size_t>(c)] = buffers.output(0, c)[f];
    }
    return true;
}
