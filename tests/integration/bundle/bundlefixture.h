#pragma once
// Loads the built bundle once, exactly as a host does, and hands each test a fresh instance.
// Nothing of the plug-in is linked in: every call goes through the VST 3 interfaces.

#include "hostprocessdata.h"
#include "plugininstance.h"
#include "pluginmodule.h"
#include "textconvert.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace Bundle
{
inline std::string path()
{
    if (const char* fromEnvironment = std::getenv("BRINDLE_TEST_BUNDLE"))
        return fromEnvironment;
    return BRINDLE_TEST_BUNDLE;
}

inline PluginModule& module()
{
    static std::unique_ptr<PluginModule> loaded = []
    {
        std::string error;
        auto module = PluginModule::load(path(), error);
        if (!module)
            ADD_FAILURE() << "cannot load " << path() << ": " << error;
        return module;
    }();
    if (!loaded)
        std::abort();
    return *loaded;
}

inline std::unique_ptr<PluginInstance> newInstance()
{
    std::string error;
    auto plugin = PluginInstance::create(module().factory(), error);
    if (!plugin)
        ADD_FAILURE() << "cannot create the effect: " << error;
    return plugin;
}

inline std::string text(const Steinberg::Vst::TChar* units)
{
    return toUtf8(units);
}
} // namespace Bundle

// The core's parameter ids the tests address by name.
enum CoreParameter : Steinberg::Vst::ParamID
{
    kVolume = 0,
    kRate = 1,
    kDepth = 2,
    kFeedback = 3,
    kWetDelay = 4,
    kLfoType = 5,
    kInputChannel = 8,
    kView = 29,
    kVolumeR = 10,
    kRateR = 11,
    kDepthR = 12,
    kFeedbackR = 13,
    kWetDelayR = 14,
    kOffOn = 39,
    kOutputChannel = 49,
    kScaleGui = 0x20005,
};
constexpr Steinberg::Vst::ParamID kBypassId = 0x20000;
constexpr Steinberg::Vst::ParamID kPresetId = 0x70727374;
constexpr Steinberg::Vst::ProgramListID kFactoryPresetList = 0x20003;

// A fresh instance, initialised, set up for stereo at 48 kHz and active, with buffers for its buses.
class ProcessingTest : public ::testing::Test
{
  protected:
    static constexpr Steinberg::int32 kBlock = 64;

    void SetUp() override
    {
        plugin = Bundle::newInstance();
        ASSERT_TRUE(plugin);
        ASSERT_EQ(plugin->setup(48000.0, kBlock), Steinberg::kResultOk);
        plugin->activate();
        buffers.prepare(plugin->component(), plugin->processor(), kBlock, 48000.0);
        ASSERT_GE(buffers.outputChannelCount(0), 2);
        ASSERT_GE(buffers.inputChannelCount(0), 2);
    }

    // Runs one block with a distinct ramp in each input channel.
    void processRamp(float leftScale = 1.0f, float rightScale = -0.5f)
    {
        for (Steinberg::int32 f = 0; f < kBlock; ++f)
        {
            buffers.input(0, 0)[f] = leftScale * (0.01f + 0.001f * static_cast<float>(f));
            buffers.input(0, 1)[f] = rightScale * (0.02f + 0.002f * static_cast<float>(f));
        }
        ASSERT_EQ(buffers.process(plugin->processor(), kBlock), Steinberg::kResultOk);
    }

    float in(int channel, int frame) { return buffers.input(0, channel)[frame]; }
    float out(int channel, int frame) { return buffers.output(0, channel)[frame]; }

    std::unique_ptr<PluginInstance> plugin;
    HostProcessData buffers;
};
