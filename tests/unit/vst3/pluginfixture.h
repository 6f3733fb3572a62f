#pragma once
// A plug-in initialised for each test and terminated and released after it, seen through the
// interfaces a host holds. Plugin may be a subclass that exposes what a host cannot read back.

#include "vst3plugin.h"

#include <gtest/gtest.h>

namespace TestHost
{

template <class Plugin = Steinberg::Vst::Ostra::VST3Plugin> class PluginFixture : public ::testing::Test
{
  protected:
    void SetUp() override { ASSERT_EQ(plugin->initialize(nullptr), Steinberg::kResultOk); }
    void TearDown() override
    {
        plugin->terminate();
        plugin->release();
    }

    Steinberg::Vst::IComponent* component() { return static_cast<Steinberg::Vst::IComponent*>(plugin); }
    Steinberg::Vst::IEditController* controller()
    {
        return static_cast<Steinberg::Vst::IEditController*>(plugin);
    }
    Steinberg::Vst::IAudioProcessor* processor()
    {
        return static_cast<Steinberg::Vst::IAudioProcessor*>(plugin);
    }
    Steinberg::Vst::IUnitInfo* units() { return static_cast<Steinberg::Vst::IUnitInfo*>(plugin); }

    Plugin* plugin = new Plugin();
};

} // namespace TestHost
