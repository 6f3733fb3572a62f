// process() of the built bundle: stereo at 48 kHz with the flanger on, in ns per stereo frame and as
// a multiple of real time. Set BRINDLE_BENCH_BUNDLE to measure another bundle.
#include "benchbundle.h"
#include "framereporter.h"
#include "plugininstance.h"

#include <benchmark/benchmark.h>

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace
{
constexpr double kSampleRate = FrameBench::kSampleRate;
constexpr ParamID kOffOn = 39;
constexpr ParamID kDepth = 2;
constexpr ParamID kFeedback = 3;

void processBlocks(benchmark::State& state, bool effectOn)
{
    const auto blockSize = static_cast<int32>(state.range(0));
    PluginModule* module = BenchBundle::loadedModule();
    std::string error;
    auto plugin = module ? PluginInstance::create(module->factory(), error) : nullptr;
    if (!plugin)
    {
        state.SkipWithError("no plug-in instance");
        return;
    }
    SpeakerArrangement stereo = SpeakerArr::kStereo, output = SpeakerArr::kStereo;
    plugin->processor()->setBusArrangements(&stereo, 1, &output, 1);
    plugin->setup(kSampleRate, blockSize, kSample32, kRealtime);
    plugin->activate();
    HostProcessData buffers;
    buffers.prepare(plugin->component(), plugin->processor(), blockSize, kSampleRate);
    uint32_t seed = 1;
    BenchBundle::fillNoise(buffers, blockSize, 0.25f, seed);
    buffers.inputChanges.addChange(kOffOn, effectOn ? 1.0 : 0.0);
    buffers.inputChanges.addChange(kDepth, 0.8);
    buffers.inputChanges.addChange(kFeedback, 0.8);
    // Past the core's refresh, so the settings (and the flangers) are in force while measuring.
    for (int block = 0; block < 8; ++block)
        buffers.process(plugin->processor(), blockSize);

    for (auto _ : state)
    {
        buffers.process(plugin->processor(), blockSize);
        benchmark::DoNotOptimize(buffers.output(0, 0)[0]);
    }
    FrameBench::setFramesPerIteration(state, blockSize);
}

void processEffectOn(benchmark::State& state)
{
    processBlocks(state, true);
}
void processEffectOff(benchmark::State& state)
{
    processBlocks(state, false);
}
} // namespace

BENCHMARK(processEffectOn)->Arg(512)->Arg(64)->Arg(4096);
BENCHMARK(processEffectOff)->Arg(512);
int main(int argc, char** argv)
{
    return FrameBench::runMain(argc, argv);
}
