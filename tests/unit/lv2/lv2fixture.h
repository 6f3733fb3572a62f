#pragma once
// An LV2 instance with its ports connected to buffers of its own, as a host connects them.
#include "lv2plugin.h"
#include "plugincore.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Lv2Test
{

// A fixed pseudo-random signal in -0.5..0.5, different per channel.
inline std::vector<float> noise(size_t frames, uint32_t seed)
{
    std::vector<float> samples(frames);
    uint32_t state = seed * 2654435761u + 1u;
    for (float& s : samples)
    {
        state = state * 1664525u + 1013904223u;
        s = static_cast<float>(state >> 8) / 16777216.0f - 0.5f;
    }
    return samples;
}

class HostedLv2
{
  public:
    explicit HostedLv2(const IoCombination& formats, double rate = 48000.0)
        : plugin(Lv2Binding::Lv2Plugin::create(rate, formats))
    {
        const Lv2Binding::PortLayout& ports = plugin->ports();
        controls.assign(ports.controlPortCount(), 0.0f);
        for (uint32_t p = 0; p < ports.controlPortCount(); ++p)
        {
            controls[p] =
                static_cast<float>(plugin->core().parameterAt(ports.parameterIndexOf(p))->defaultPlain);
            plugin->connectPort(ports.firstControlPort() + p, &controls[p]);
        }
        plugin->connectPort(ports.enabledPort(), &enabled);
        plugin->activate();
    }

    // The port of a parameter, by the parameter's name.
    float& control(const std::string& name)
    {
        const Lv2Binding::PortLayout& ports = plugin->ports();
        for (uint32_t p = 0; p < ports.controlPortCount(); ++p)
            if (plugin->core().parameterAt(ports.parameterIndexOf(p))->name == name)
                return controls[p];
        ADD_FAILURE() << "no port for " << name;
        static float none = 0.0f;
        return none;
    }

    // Runs the input through in blocks; returns one vector per output channel.
    std::vector<std::vector<float>> render(std::vector<std::vector<float>> input, size_t block)
    {
        const Lv2Binding::PortLayout& ports = plugin->ports();
        const size_t frames = input.front().size();
        std::vector<std::vector<float>> output(ports.audioOutputCount(), std::vector<float>(frames, -7.0f));
        for (size_t start = 0; start < frames; start += block)
        {
            const auto count = static_cast<uint32_t>(std::min(block, frames - start));
            for (uint32_t c = 0; c < ports.audioInputCount(); ++c)
                plugin->connectPort(c, input[c].data() + start);
            for (uint32_t c = 0; c < ports.audioOutputCount(); ++c)
                plugin->connectPort(ports.firstAudioOutput() + c, output[c].data() + start);
            plugin->run(count);
        }
        return output;
    }

    std::unique_ptr<Lv2Binding::Lv2Plugin> plugin;
    std::vector<float> controls;
    float enabled = 1.0f;
};

} // namespace Lv2Test
