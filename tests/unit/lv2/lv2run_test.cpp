// run as a host may call it: bypassed through lv2:enabled, with ports left unconnected, with values
// that are not numbers or lie outside the range.
#include "lv2fixture.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{
using Lv2Test::HostedLv2;

TEST(Lv2Run, DisabledCopiesInputToOutput)
{
    struct Layout
    {
        IoCombination formats;
        std::vector<size_t> sourceOf; // input channel each output copies
    };
    for (const Layout& layout : {Layout{{kCFStereo, kCFStereo}, {0, 1}}, Layout{{kCFMono, kCFMono}, {0}},
                                 Layout{{kCFMono, kCFStereo}, {0, 0}}})
    {
        HostedLv2 host(layout.formats);
        host.control("OffOn") = 1.0f;
        host.control("Volume") = 0.2f;
        host.enabled = 0.0f;
        std::vector<std::vector<float>> input{Lv2Test::noise(300, 1)};
        if (layout.formats.input == kCFStereo)
            input.push_back(Lv2Test::noise(300, 2));
        const auto output = host.render(input, 100);
        ASSERT_EQ(output.size(), layout.sourceOf.size());
        for (size_t c = 0; c < output.size(); ++c)
            EXPECT_EQ(output[c], input[layout.sourceOf[c]]) << "output " << c;
        // Enabled again, the effect runs (from the core's next refresh on, within four runs).
        host.enabled = 1.0f;
        for (auto& channel : input)
            channel.resize(1000, 0.25f);
        EXPECT_NE(host.render(input, 100)[0], input[0]);
    }
}

TEST(Lv2Run, UnconnectedPortsAreNeitherReadNorWritten)
{
    auto plugin = Lv2Binding::Lv2Plugin::create(44100.0, IoCombination{kCFStereo, kCFStereo});
    ASSERT_TRUE(plugin);
    plugin->activate();
    plugin->run(256); // nothing connected at all
    std::vector<float> left = Lv2Test::noise(256, 3);
    std::vector<float> out(256, -7.0f);
    plugin->connectPort(0, left.data());
    plugin->connectPort(2, out.data());
    plugin->run(256); // one input and one output missing: the missing input reads as silence
    EXPECT_EQ(out, left);
    plugin->connectPort(9999, out.data()); // no such port
}

TEST(Lv2Run, PortValuesOutsideTheRangeAreHeldInside)
{
    HostedLv2 host(IoCombination{kCFStereo, kCFStereo});
    const PluginParameter* rate = host.plugin->core().parameterById(controlID::m_dRate);
    const PluginParameter* depth = host.plugin->core().parameterById(controlID::m_dDepth);
    const PluginParameter* input = host.plugin->core().parameterById(controlID::m_uInputChannel);
    host.control("Rate") = 1e9f;
    host.control("Depth") = -5.0f;
    host.control("InputChannel") = 17.0f;
    host.render({Lv2Test::noise(4, 1), Lv2Test::noise(4, 2)}, 4);
    EXPECT_FLOAT_EQ(rate->plainValue(), 2.0f);
    EXPECT_EQ(depth->plainValue(), 0.0f);
    EXPECT_EQ(input->plainValue(), 3.0f);

    // A port that is not a number leaves the parameter as it was.
    host.control("Depth") = std::numeric_limits<float>::quiet_NaN();
    host.render({Lv2Test::noise(4, 1), Lv2Test::noise(4, 2)}, 4);
    EXPECT_EQ(depth->plainValue(), 0.0f);
}

TEST(Lv2Run, RefusedRateGivesNoInstance)
{
    for (const double rate : {0.0, -48000.0, std::numeric_limits<double>::quiet_NaN(), 1e9})
        EXPECT_FALSE(Lv2Binding::Lv2Plugin::create(rate, IoCombination{kCFStereo, kCFStereo})) << rate;
}

} // namespace
