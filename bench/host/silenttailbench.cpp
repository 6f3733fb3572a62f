// The silent tail after a high-feedback flanger: one second of noise, then silence, processed by the
// built bundle on a thread in the default floating-point mode (as a host's audio thread is). A tail
// that decays into subnormal numbers costs several times the normal block; this shows whether the
// process call keeps them away. Compare with the first block of noise (processNoise).

#include "benchbundle.h"
#include "framereporter.h"
#include "plugininstance.h"

#include <benchmark/benchmark.h>

#include <algorithm>

#if defined(__x86_64__) || defined(_M_X64)
#include <xmmintrin.h>
#endif

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace
{
constexpr double kSampleRate = 48000.0;
constexpr int32 kBlock = 512;

void processTail(benchmark::State& state, bool silentTail)
{
    PluginModule* module = BenchBundle::loadedModule();
    std::string error;
    auto plugin = module ? PluginInstance::create(module->factory(), error) : nullptr;
    if (!plugin)
    {
        state.SkipWithError("no plug-in instance");
        return;
    }
    plugin->setup(kSampleRate, kBlock, kSample32, kRealtime);
    plugin->activate();
#if defined(__x86_64__) || defined(_M_X64)
    // The plug-in's start-up ran on this thread; a host's audio thread has the default mode.
    _mm_setcsr(_mm_getcsr() & ~(0x8000u | 0x0040u));
#endif
    HostProcessData buffers;
    buffers.prepare(plugin->component(), plugin->processor(), kBlock, kSampleRate);
    // Effect on, feedback +90 % on both sides, fixed delay.
    for (ParamID id : {39u, 3u, 13u})
        buffers.inputChanges.addChange(id, 1.0);
    for (ParamID id : {2u, 12u})
        buffers.inputChanges.addChange(id, 0.0);
    uint32_t seed = 1;
    const int noiseBlocks = static_cast<int>(kSampleRate) / kBlock;
    for (int block = 0; block < noiseBlocks; ++block)
    {
        BenchBundle::fillNoise(buffers, kBlock, 0.5f, seed);
        buffers.process(plugin->processor(), kBlock);
    }
    if (silentTail)
        for (int32 c = 0; c < 2; ++c)
            std::fill(buffers.input(0, c), buffers.input(0, c) + kBlock, 0.0f);
    // Well into the tail: a few seconds of silence before measuring.
    for (int block = 0; block < 4 * noiseBlocks; ++block)
        buffers.process(plugin->processor(), kBlock);

    for (auto _ : state)
    {
        buffers.process(plugin->processor(), kBlock);
        benchmark::DoNotOptimize(buffers.output(0, 0)[0]);
    }
    FrameBench::setFramesPerIteration(state, kBlock);
}

void processSilentTail(benchmark::State& state)
{
    processTail(state, true);
}
void processNoise(benchmark::State& state)
{
    processTail(state, false);
}
} // namespace

BENCHMARK(processSilentTail);
BENCHMARK(processNoise);
int main(int argc, char** argv)
{
    return FrameBench::runMain(argc, argv);
}
