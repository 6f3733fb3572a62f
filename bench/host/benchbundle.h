#pragma once
// What the bundle benchmarks share: the module they measure, loaded once per program (the built
// bundle, or the one BRINDLE_BENCH_BUNDLE names), and a repeatable noise input.
#include "hostprocessdata.h"
#include "pluginmodule.h"

#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>

namespace BenchBundle
{
// [benchmark] the loaded module, or nullptr (with a message) when it cannot be loaded.
inline PluginModule* loadedModule()
{
    static std::unique_ptr<PluginModule> module = []
    {
        const char* path = std::getenv("BRINDLE_BENCH_BUNDLE");
        std::string error;
        auto loaded = PluginModule::load(path ? path : BRINDLE_BENCH_BUNDLE, error);
        if (!loaded)
            std::cerr << "cannot load the bundle: " << error << "\n";
        return loaded;
    }();
    return module.get();
}

// [benchmark] fills both input channels with uniform noise of the given peak level from a small
// linear congruential generator, so every run measures the same samples.
inline void fillNoise(HostProcessData& buffers, Steinberg::int32 frames, float peak, uint32_t& seed)
{
    for (Steinberg::int32 c = 0; c < 2; ++c)
        for (Steinberg::int32 f = 0; f < frames; ++f)
        {
            seed = seed * 1664525u + 1013904223u;
            buffers.input(0, c)[f] = peak * (static_cast<float>(seed >> 8) / 8388608.0f - 1.0f);
        }
}
} // namespace BenchBundle
