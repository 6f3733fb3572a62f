// The same settings through both bindings give the same samples, bit for bit: in every channel layout,
// at any block size, whatever the settings. The VST 3 side gets its settings as a host sends them
// (plain -> the controller's normalised value -> a parameter change in the first block), the LV2 side
// as port values.
#include "lv2fixture.h"
#include "testhost.h"
#include "vst3plugin.h"

#include "pluginterfaces/vst/vstspeaker.h"

#include <gtest/gtest.h>

#include <utility>

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace
{
using Settings = std::vector<std::pair<std::string, double>>;

// One parameterised run: the label becomes the test name, the formats pick the input and output
// channel counts on both sides, the block is the largest number of frames per process call, and
// the settings are plain values keyed by parameter name.
struct Case
{
    const char* label;
    IoCombination formats;
    size_t block;
    Settings settings;
};

// Plain values in each parameter's own units, looked up by the names the core's parameter list
// gives; on the VST 3 side a name that matches no parameter finds no id and is passed over.
const Settings kDemo{{"OffOn", 1},   {"Rate", 0.5},  {"Depth", 80},     {"Feedback", 60},
                     {"RateR", 0.4}, {"DepthR", 80}, {"FeedbackR", -60}};
// Sets more parameters than kDemo, with values off any round grid, so the double path through the
// controller's normalised value and the float port value on the LV2 side must still land on the
// same setting.
const Settings kEverything{{"OffOn", 1},      {"Rate", 1.37},    {"Depth", 33.3},     {"Feedback", -89.5},
                           {"WetDelay", 2.7}, {"LFO Type", 1},   {"InputChannel", 3}, {"OutputChannel", 1},
                           {"Volume", 0.31},  {"VolumeR", 0.77}, {"RateR", 0.021},    {"DepthR", 100},
                           {"FeedbackR", 90}, {"WetDelayR", 5}};

// Hosts the VST 3 object as a host would: initialize, bus arrangements, setupProcessing,
// setActive, then process block by block, with the settings sent once as parameter changes in the
// first block.
std::vector<std::vector<float>> renderVst3(const Case& c, const std::vector<std::vector<float>>& input)
{
    // The object is reference counted, so it is given back with release() at the end and never
    // deleted.
    auto* plugin = new Ostra::VST3Plugin();
    EXPECT_EQ(plugin->initialize(nullptr), kResultOk);
    // Only mono is told apart; every other format is treated as stereo.
    SpeakerArrangement in = c.formats.input == kCFMono ? SpeakerArr::kMono : SpeakerArr::kStereo;
    SpeakerArrangement out = c.formats.output == kCFMono ? SpeakerArr::kMono : SpeakerArr::kStereo;
    EXPECT_EQ(plugin->setBusArrangements(&in, 1, &out, 1), kResultOk);
    // Realtime mode, 32-bit float samples, at most c.block frames per call, at 48 kHz; this must
    // come before setActive.
    ProcessSetup setup{kRealtime, kSample32, static_cast<int32>(c.block), 48000.0};
    EXPECT_EQ(plugin->setupProcessing(setup), kResultOk);
    EXPECT_EQ(plugin->setActive(true), kResultOk);

    TestHost::Changes changes;
    // A separate core used only to map names to ids; it renders nothing.
    PluginCore probe;
    for (const auto& [name, plain] : c.settings)
        for (uint32_t i = 0; i < probe.parameterCount(); ++i)
            if (probe.parameterAt(i)->name == name)
            {
                const ParamID id = probe.parameterAt(i)->id;
                // The plugin's own controller converts plain to normalised, so the processor gets
                // exactly what a host would send after asking the controller.
                const ParamValue normalized = plugin->plainParamToNormalized(id, plain);
                // The controller is set as well as the processor, as a host keeps both in step.
                plugin->setParamNormalized(id, normalized);
                changes.add(id, normalized);
            }

    // All input channels are taken to be as long as the first one, which must exist.
    const size_t frames = input.front().size();
    const auto inChannels = static_cast<int32>(input.size());
    const int32 outChannels = c.formats.output == kCFMono ? 1 : 2;
    std::vector<std::vector<float>> output(static_cast<size_t>(outChannels), std::vector<float>(frames));
    // With 12000 frames and a block of 37, this makes 324 full blocks (11988 frames) and a last
    // block of 12; a block of 500 makes 24 full blocks and nothing left over.
    for (size_t start = 0; start < frames; start += c.block)
    {
        const auto count = static_cast<int32>(std::min(c.block, frames - start));
        TestHost::Block block(count, inChannels, outChannels);
        for (size_t ch = 0; ch < input.size(); ++ch)
            std::copy_n(input[ch].begin() + static_cast<std::ptrdiff_t>(start), count,
                        block.input[ch].begin());
        // Later blocks get no changes, so each setting arrives exactly once, at the start.
        block.data.inputParameterChanges = start == 0 ? &changes : nullptr;
        EXPECT_EQ(plugin->process(block.data), kResultOk);
        for (size_t ch = 0; ch < output.size(); ++ch)
            std::copy_n(block.output[ch].begin(), count,
                        output[ch].begin() + static_cast<std::ptrdiff_t>(start));
    }
    plugin->setActive(false);
    plugin->terminate();
    plugin->release();
    return output;
}

// Sets each control port to its plain value narrowed to float, and leaves the splitting into
// blocks to the fixture's render.
std::vector<std::vector<float>> renderLv2(const Case& c, const std::vector<std::vector<float>>& input)
{
    Lv2Test::HostedLv2 host(c.formats);
    for (const auto& [name, plain] : c.settings)
        host.control(name) = static_cast<float>(plain);
    return host.render(input, c.block);
}

class Lv2VersusVst3 : public ::testing::TestWithParam<Case>
{
};

TEST_P(Lv2VersusVst3, SameSamples)
{
    const Case& c = GetParam();
    // A quarter of a second at 48 kHz: 12000 frames.
    const size_t frames = 48000 / 4;
    std::vector<std::vector<float>> input{Lv2Test::noise(frames, 1)};
    // The second channel is only made for stereo input, so a mono-to-stereo case feeds one
    // channel.
    if (c.formats.input == kCFStereo)
        input.push_back(Lv2Test::noise(frames, 2));
    const auto vst3 = renderVst3(c, input);
    const auto lv2 = renderLv2(c, input);
    // The channel counts must match before the frame-by-frame comparison can index both.
    ASSERT_EQ(vst3.size(), lv2.size());
    for (size_t ch = 0; ch < vst3.size(); ++ch)
        for (size_t f = 0; f < frames; ++f)
            ASSERT_EQ(vst3[ch][f], lv2[ch][f]) << "channel " << ch << ", frame " << f;
    // The settings took effect: the output is not the input.
    EXPECT_NE(lv2.front(), input.front());
}

// The block sizes 512, 37, 64, 128 and 333 leave a short last block of 12000 frames, while 1 and
// 500 divide it evenly.
INSTANTIATE_TEST_SUITE_P(
    Layouts, Lv2VersusVst3,
    ::testing::Values(Case{"stereo_demo_512", {kCFStereo, kCFStereo}, 512, kDemo},
                      Case{"stereo_demo_1", {kCFStereo, kCFStereo}, 1, kDemo},
                      Case{"stereo_everything_37", {kCFStereo, kCFStereo}, 37, kEverything},
                      Case{"mono_demo_64", {kCFMono, kCFMono}, 64, kDemo},
                      Case{"mono_everything_500", {kCFMono, kCFMono}, 500, kEverything},
                      Case{"mono_to_stereo_demo_128", {kCFMono, kCFStereo}, 128, kDemo},
                      Case{"mono_to_stereo_everything_333", {kCFMono, kCFStereo}, 333, kEverything}),
    [](const ::testing::TestParamInfo<Case>& param) { return std::string(param.param.label); });

} // namespace
