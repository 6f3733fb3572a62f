// What one prepared instance of the bundle holds on the heap: 100 instances are created, initialised,
// set up for stereo at a sample rate and activated, as a session with 100 inserts has them, and the
// heap growth is divided by 100. One line per rate; BRINDLE_BENCH_BUNDLE measures another bundle.
#include "benchbundle.h"
#include "memoryusage.h"
#include "plugininstance.h"

#include <cstdio>
#include <memory>
#include <vector>

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace
{
constexpr int kInstances = 100;

// Heap bytes per instance at this rate, or a negative value when the bundle refuses a step.
double bytesPerInstance(PluginModule& module, double sampleRate)
{
    std::vector<std::unique_ptr<PluginInstance>> instances;
    instances.reserve(kInstances);
    const MemoryUsage before = MemoryUsage::now();
    for (int i = 0; i < kInstances; ++i)
    {
        std::string error;
        auto plugin = PluginInstance::create(module.factory(), error);
        if (!plugin)
        {
            std::fprintf(stderr, "no plug-in instance: %s\n", error.c_str());
            return -1.0;
        }
        SpeakerArrangement input = SpeakerArr::kStereo, output = SpeakerArr::kStereo;
        plugin->processor()->setBusArrangements(&input, 1, &output, 1);
        if (plugin->setup(sampleRate, 512, kSample32, kRealtime) != kResultOk ||
            plugin->activate() != kResultOk)
        {
            std::fprintf(stderr, "the plug-in refuses %.0f Hz\n", sampleRate);
            return -1.0;
        }
        instances.push_back(std::move(plugin));
    }
    const MemoryUsage after = MemoryUsage::now();
    return static_cast<double>(after.heapBytes - before.heapBytes) / kInstances;
}
} // namespace

int main()
{
    PluginModule* module = BenchBundle::loadedModule();
    if (!module)
        return 1;
    // A first instance outside the count: what the module sets up once per process is no instance's.
    bytesPerInstance(*module, 48000.0);
    std::printf("Heap per prepared instance (stereo, activated; mean of %d live instances):\n", kInstances);
    for (double rate : {44100.0, 48000.0, 96000.0, 192000.0})
    {
        const double bytes = bytesPerInstance(*module, rate);
        if (bytes < 0.0)
            return 1;
        std::printf("%6.0f Hz %10.0f bytes %6.2f MiB\n", rate, bytes, bytes / (1024.0 * 1024.0));
    }
    return 0;
}
