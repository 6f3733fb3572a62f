// What headless Ardour made of the plug-in (run.sh, session.lua), in each format: its exports of a
// recorded stereo take, and the parameters it saved and restored. Ardour pre-rolls the plug-in before the
// first exported sample, so the checks are properties of the files: exact pass-through where the effect is
// off, gains and routing, and a comb filter whose delay sweeps at the rate that was set.

#include "factorybank.h"
#include "wavfile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <ostream>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace
{
using Channel = std::vector<double>;
using Settings = std::map<std::string, std::string>;

// What the checks need to know of a format's session; the checks themselves are the same.
struct Format
{
    const char* name;      // the session's folder and the test's suffix
    size_t hostParameters; // the core's parameters a host of the format sees
    const char* bypass;    // the parameter Ardour switches to bypass the insert
};

// The editor's page and size are no automatable parameters (VST 3) and no ports (LV2), so Ardour shows
// neither; the bypass is LV2's lv2:enabled port.
const Format kFormats[] = {{"vst3", 14, "Bypass"}, {"lv2", 14, "Enabled"}};

// ctest lists a parameter by this.
void PrintTo(const Format& format, std::ostream* out)
{
    *out << format.name;
}

class ArdourSession : public testing::TestWithParam<Format>
{
  protected:
    static std::string workFolder() { return std::string(BRINDLE_DAW_WORK) + "/" + GetParam().name; }
};

// "key=value" lines.
Settings readSettings(const std::string& path)
{
    Settings settings;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line))
    {
        const size_t equals = line.find('=');
        if (equals != std::string::npos)
            settings[line.substr(0, equals)] = line.substr(equals + 1);
    }
    return settings;
}

std::vector<Channel> readChannels(const std::string& path)
{
    AudioData audio;
    std::string error;
    if (!WavFile::read(path, audio, error))
    {
        ADD_FAILURE() << error;
        return {};
    }
    std::vector<Channel> channels(static_cast<size_t>(audio.channels), Channel(audio.frames()));
    for (size_t frame = 0; frame < audio.frames(); ++frame)
        for (size_t c = 0; c < channels.size(); ++c)
            channels[c][frame] = audio.samples[frame * channels.size() + c];
    return channels;
}

// The recorded take of a session, cut to the exported stretch: [0] left, [1] right.
std::vector<Channel> take(const std::string& workFolder)
{
    const Settings manifest = readSettings(workFolder + "/manifest.txt");
    const size_t offset = std::stoul(manifest.at("offset"));
    const size_t frames = std::stoul(manifest.at("frames"));
    std::vector<Channel> sides;
    for (const char* key : {"left", "right"})
    {
        const std::vector<Channel> file = readChannels(manifest.at(key));
        if (file.size() != 1 || file[0].size() < offset + frames)
        {
            ADD_FAILURE() << "the recorded " << key << " side is not one channel of " << frames << " frames";
            return std::vector<Channel>(2, Channel(frames));
        }
        sides.emplace_back(file[0].begin() + static_cast<long>(offset),
                           file[0].begin() + static_cast<long>(offset + frames));
    }
    return sides;
}

std::vector<Channel> exported(const std::string& workFolder, const std::string& name)
{
    std::vector<Channel> channels = readChannels(workFolder + "/exports/" + name + "/export.wav");
    EXPECT_EQ(channels.size(), 2u) << name;
    channels.resize(2);
    return channels;
}

double peak(const Channel& channel)
{
    double level = 0.0;
    for (double sample : channel)
        level = std::max(level, std::fabs(sample));
    return level;
}

enum Side
{
    kLeft = 0,
    kRight = 1
};

// One output side expected as one input side times a gain.
struct Expected
{
    Side source;
    double gain;
};

struct PassCase
{
    const char* name;
    Expected left, right;
};

// Gain 1 must be bit-exact; other gains pass through the plug-in's parameter conversions, which
// may leave the last bit of a 32-bit float.
void expectScaledCopy(const Channel& out, const Channel& in, double gain, const std::string& what)
{
    ASSERT_EQ(out.size(), in.size()) << what;
    ASSERT_GT(peak(in), 0.01) << what << ": the recorded take is silent";
    size_t wrong = 0, first = 0;
    for (size_t i = 0; i < out.size(); ++i)
    {
        const double want = in[i] * gain;
        const bool ok =
            gain == 1.0 ? out[i] == in[i] : std::fabs(out[i] - want) <= 1e-6 * std::fabs(want) + 1e-9;
        if (!ok && wrong++ == 0)
            first = i;
    }
    EXPECT_EQ(wrong, 0u) << what << ": first difference at frame " << first << ": " << out[first] << " vs "
                         << in[first] * gain;
}

TEST_P(ArdourSession, EffectOffRoutesAndScalesTheTakeExactly)
{
    const std::vector<Channel> in = take(workFolder());
    const PassCase cases[] = {
        {"off", {kLeft, 1.0}, {kRight, 1.0}},
        {"volume", {kLeft, 0.5}, {kRight, 0.25}},
        {"input-left", {kLeft, 1.0}, {kLeft, 1.0}},
        {"input-right", {kRight, 1.0}, {kRight, 1.0}},
        {"input-swap", {kRight, 1.0}, {kLeft, 1.0}},
        // Mono output copies the left side with the left volume; VolumeR (0.25) has no say.
        {"mono", {kLeft, 1.0}, {kLeft, 1.0}},
        // Bypassed through the insert's switch while set to swap, halve and flange.
        {"bypass", {kLeft, 1.0}, {kRight, 1.0}},
        // The reopened session's settings: swap, volumes 0.5 and 0.25, effect off.
        {"reopened", {kRight, 0.5}, {kLeft, 0.25}},
    };
    for (const PassCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::vector<Channel> out = exported(workFolder(), c.name);
        expectScaledCopy(out[kLeft], in[c.left.source], c.left.gain, std::string(c.name) + " left");
        expectScaledCopy(out[kRight], in[c.right.source], c.right.gain, std::string(c.name) + " right");
    }
}

// The flanger's output is half the input plus half the input delayed by the swept delay (feedback
// 0), so 2 * out - in is the delayed input; its lag against the input, window by window, is the
// comb's delay (first notch at 1 / (2 * delay)).
std::vector<double> delayTrace(const Channel& out, const Channel& in, int sampleRate, int hop)
{
    const int window = 1024;
    const int maxLag = sampleRate * 13 / 1000;
    std::vector<double> delaysMs;
    for (size_t start = static_cast<size_t>(maxLag); start + window <= out.size();
         start += static_cast<size_t>(hop))
    {
        int bestLag = 0;
        double best = -1e300;
        for (int lag = 0; lag <= maxLag; ++lag)
        {
            double sum = 0.0;
            for (size_t n = start; n < start + window; ++n)
                sum += (2.0 * out[n] - in[n]) * in[n - static_cast<size_t>(lag)];
            if (sum > best)
            {
                best = sum;
                bestLag = lag;
            }
        }
        delaysMs.push_back(1000.0 * bestLag / sampleRate);
    }
    return delaysMs;
}

// Where the delay moves fast, a window sees a smeared comb and now and then a stray lag wins; a
// running median of seven estimates removes those.
std::vector<double> medianOfSeven(const std::vector<double>& trace)
{
    std::vector<double> smoothed;
    for (size_t i = 3; i + 3 < trace.size(); ++i)
    {
        std::vector<double> around(trace.begin() + static_cast<long>(i - 3),
                                   trace.begin() + static_cast<long>(i + 4));
        std::nth_element(around.begin(), around.begin() + 3, around.end());
        smoothed.push_back(around[3]);
    }
    return smoothed;
}

// Mean period, in trace steps, between upward crossings of the middle of the range (with a
// hysteresis of a fifth of the range).
double meanPeriod(const std::vector<double>& trace, double low, double high)
{
    const double middle = (low + high) / 2.0, band = (high - low) / 10.0;
    std::vector<size_t> crossings;
    bool below = trace.front() < middle;
    for (size_t i = 1; i < trace.size(); ++i)
    {
        if (below && trace[i] > middle + band)
        {
            crossings.push_back(i);
            below = false;
        }
        else if (!below && trace[i] < middle - band)
            below = true;
    }
    if (crossings.size() < 2)
        return 0.0;
    return static_cast<double>(crossings.back() - crossings.front()) /
           static_cast<double>(crossings.size() - 1);
}

TEST_P(ArdourSession, EffectOnSweepsEachSideAtItsRate)
{
    const std::vector<Channel> in = take(workFolder());
    const int sampleRate = std::stoi(readSettings(workFolder() + "/manifest.txt").at("rate"));
    const int hop = sampleRate / 100; // one delay estimate every 10 ms
    const std::vector<Channel> out = exported(workFolder(), "on");
    // Set in session.lua. The delay sweeps from 0.1 ms to 0.1 + 6.9 * depth ms, so the first notch
    // from 5 kHz down to 1 / (2 * that delay). Slow, shallow sweeps keep each 21 ms window's comb sharp.
    const struct
    {
        Side side;
        double rateHz, depth;
    } sides[] = {{kLeft, 1.0, 0.6}, {kRight, 0.75, 0.4}};
    for (const auto& s : sides)
    {
        SCOPED_TRACE(s.side == kLeft ? "left" : "right");
        const std::vector<double> trace = medianOfSeven(delayTrace(out[s.side], in[s.side], sampleRate, hop));
        ASSERT_GT(trace.size(), 100u);
        const auto [low, high] = std::minmax_element(trace.begin(), trace.end());
        EXPECT_LT(*low, 0.3);
        EXPECT_NEAR(*high, 0.1 + 6.9 * s.depth, 0.25);
        const double periodSeconds = meanPeriod(trace, *low, *high) * hop / sampleRate;
        EXPECT_NEAR(periodSeconds, 1.0 / s.rateHz, 0.03 / s.rateHz);
    }
}

TEST_P(ArdourSession, ReopenedSessionHoldsEveryParameterAsSaved)
{
    const Settings intended = readSettings(workFolder() + "/intended-parameters.txt");
    const Settings saved = readSettings(workFolder() + "/saved-parameters.txt");
    const Settings restored = readSettings(workFolder() + "/restored-parameters.txt");
    ASSERT_EQ(intended.size(), GetParam().hostParameters) << "every core parameter is set before saving";
    for (const auto& [title, value] : intended)
    {
        SCOPED_TRACE(title);
        ASSERT_TRUE(saved.count(title) && restored.count(title));
        const double want = std::stod(value);
        EXPECT_NEAR(std::stod(saved.at(title)), want, 1e-4 * std::max(1.0, std::fabs(want)));
        EXPECT_EQ(restored.at(title), saved.at(title));
    }
    const std::string bypass = GetParam().bypass;
    ASSERT_TRUE(restored.count(bypass) && saved.count(bypass));
    EXPECT_EQ(restored.at(bypass), saved.at(bypass));
}

// Ardour lists the whole bank as the plug-in's factory presets; loading "Hollow Sweep" (session.lua)
// moves Ardour's own controls to the preset's values and flanges the take.
TEST_P(ArdourSession, FactoryPresetsAreListedAndOneLoads)
{
    std::set<std::string> listed;
    {
        std::ifstream in(workFolder() + "/presets.txt");
        for (std::string line; std::getline(in, line);)
            listed.insert(line);
    }
    std::set<std::string> bank{"Factory Preset"};
    for (const FactoryBank::Preset& preset : FactoryBank::kPresets)
        bank.insert(preset.name);
    EXPECT_EQ(listed, bank);

    const Settings shown = readSettings(workFolder() + "/preset-parameters.txt");
    const FactoryBank::Preset& hollow = FactoryBank::kPresets[2];
    ASSERT_EQ(std::string(hollow.name), "Hollow Sweep");
    const std::pair<const char*, double> expected[] = {{"OffOn", 1.0},
                                                       {"Feedback", hollow.left.feedback},
                                                       {"Depth", hollow.left.depth},
                                                       {"Rate", hollow.left.rate},
                                                       {"WetDelayR", hollow.right.wetDelay},
                                                       {"Volume", hollow.left.volume}};
    for (const auto& [title, value] : expected)
    {
        ASSERT_TRUE(shown.count(title)) << title;
        EXPECT_NEAR(std::stod(shown.at(title)), value, 1e-3 * std::max(1.0, std::fabs(value))) << title;
    }

    const std::vector<Channel> in = take(workFolder());
    const std::vector<Channel> out = exported(workFolder(), "preset");
    for (const Side side : {kLeft, kRight})
    {
        double difference = 0.0, level = 0.0;
        for (size_t i = 0; i < in[side].size() && i < out[side].size(); ++i)
        {
            difference += (out[side][i] - in[side][i]) * (out[side][i] - in[side][i]);
            level += in[side][i] * in[side][i];
        }
        EXPECT_GT(difference, 0.1 * level)
            << (side == kLeft ? "left" : "right") << ": the preset left the take as it was";
    }
}

std::vector<std::string> readLines(const std::string& path)
{
    std::vector<std::string> lines;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line))
        if (!line.empty())
            lines.push_back(line);
    return lines;
}

// Ardour's automation list for the plug-in: the flanger's settings (and the bypass), no MIDI mapping
// parameter and not the editor's page or size.
TEST_P(ArdourSession, AutomationListsTheFlangersOwnParameters)
{
    const std::vector<std::string> automatable = readLines(workFolder() + "/automatable-parameters.txt");
    ASSERT_FALSE(automatable.empty());
    for (const std::string& title : automatable)
    {
        EXPECT_NE(title.rfind("midi", 0), 0u) << title;
        EXPECT_NE(title, "VIEW");
        EXPECT_NE(title, "Scale GUI");
    }
    for (const auto& [title, value] : readSettings(workFolder() + "/intended-parameters.txt"))
    {
        if (title == "VIEW" || title == "Scale GUI")
            continue;
        EXPECT_NE(std::find(automatable.begin(), automatable.end(), title), automatable.end()) << title;
    }
    EXPECT_LE(automatable.size(), 16u) << "14 settings, the bypass and at most the host's own switch";
}

std::string readFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::vector<uint8_t> base64(const std::string& text)
{
    std::vector<uint8_t> bytes;
    uint32_t bits = 0;
    int count = 0;
    for (const char c : text)
    {
        const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
        const char* at = c ? std::strchr(alphabet, c) : nullptr;
        if (!at)
            continue;
        bits = (bits << 6) | static_cast<uint32_t>(at - alphabet);
        if ((count += 6) >= 8)
        {
            count -= 8;
            bytes.push_back(static_cast<uint8_t>(bits >> count));
        }
    }
    return bytes;
}

template <typename Value> Value readLittleEndian(const std::vector<uint8_t>& bytes, size_t offset)
{
    Value value{};
    if (offset + sizeof value <= bytes.size())
        std::memcpy(&value, bytes.data() + offset, sizeof value);
    return value;
}

// The editor's page and size in the component state Ardour saved with a VST 3 snapshot: its <chunk> holds
// a preset file ("VST3", version, class id, chunk list offset), whose "Comp" chunk is the state record
// (a header, one double per core parameter in table order: VIEW the 9th, "Scale GUI" the 16th).
std::pair<double, double> vst3EditorSettings(const std::string& snapshot)
{
    std::smatch match;
    const std::string xml = readFile(snapshot);
    if (!std::regex_search(xml, match, std::regex("<chunk>([^<]+)</chunk>")))
        return {-1.0, -1.0};
    const std::vector<uint8_t> preset = base64(match[1].str());
    const auto list = static_cast<size_t>(readLittleEndian<int64_t>(preset, 40));
    const auto entries = readLittleEndian<int32_t>(preset, list + 4);
    for (int32_t e = 0; e < entries; ++e)
    {
        const size_t entry = list + 8 + static_cast<size_t>(e) * 20;
        if (entry + 20 > preset.size() || std::memcmp(preset.data() + entry, "Comp", 4) != 0)
            continue;
        const auto record = static_cast<size_t>(readLittleEndian<int64_t>(preset, entry + 4));
        return {readLittleEndian<double>(preset, record + 8 + 8 * 8),
                readLittleEndian<double>(preset, record + 8 + 8 * 15)};
    }
    return {-1.0, -1.0};
}

// The editor's page and size in the newest LV2 state Ardour saved: it keeps each in
// plugins/<id>/state<N>/state.ttl, N counting up (a state equal to the last saved one reuses its folder).
std::pair<double, double> lv2EditorSettings(const std::filesystem::path& plugins, std::string& turtle)
{
    std::filesystem::path newest;
    long newestNumber = -1;
    if (std::filesystem::exists(plugins))
        for (const auto& entry : std::filesystem::recursive_directory_iterator(plugins))
        {
            const std::string folder = entry.path().parent_path().filename().string();
            if (entry.path().filename() != "state.ttl" || folder.rfind("state", 0) != 0)
                continue;
            const long number = std::strtol(folder.c_str() + 5, nullptr, 10);
            if (number > newestNumber)
            {
                newestNumber = number;
                newest = entry.path();
            }
        }
    turtle = newest.empty() ? "no state under " + plugins.string() : readFile(newest);
    auto valueOf = [&](const std::string& property)
    {
        std::smatch match;
        const std::regex pattern("BrindlewaveVThree#" + property + R"(>\s+"?(-?[0-9]+))");
        return std::regex_search(turtle, match, pattern) ? std::stod(match[1].str()) : -1.0;
    };
    return {valueOf("view"), valueOf("scaleGui")};
}

// The editor's Options page at Large, set by a user preset, saved with the session: the reopened
// session's plug-in holds both (the snapshot it saved after reopening shows its state). For LV2 that
// state is also what the plug-in tells a UI that asks when it opens.
TEST_P(ArdourSession, ReopenedSessionKeepsTheEditorsPageAndSize)
{
    std::string detail;
    std::pair<double, double> settings;
    if (std::string(GetParam().name) == "vst3")
    {
        const std::string snapshot = workFolder() + "/session/reopened.ardour";
        settings = vst3EditorSettings(snapshot);
        detail = snapshot;
    }
    else
    {
        settings = lv2EditorSettings(workFolder() + "/session/plugins", detail);
    }
    EXPECT_EQ(settings.first, 2.0) << "VIEW: Options; " << detail;
    EXPECT_EQ(settings.second, 4.0) << "Scale GUI: Large; " << detail;
}

INSTANTIATE_TEST_SUITE_P(Formats, ArdourSession, testing::ValuesIn(kFormats),
                         [](const testing::TestParamInfo<Format>& format)
                         { return std::string(format.param.name); });
} // namespace
