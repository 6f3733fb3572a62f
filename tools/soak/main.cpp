// brindlewave-soak: a long run against the built bundle, loaded as a host loads it. Many
// initialize/terminate cycles (each set up, activated, processing and saving its state), then many
// hostile state records into one running instance. Reports memory growth and every finding; the
// exit code is 1 when anything was found, 2 for bad arguments.
//
//   brindlewave-soak [--bundle PATH] [--cycles N] [--states N] [--seed N]

#include "hostprocessdata.h"
#include "memoryusage.h"
#include "plugininstance.h"
#include "pluginmodule.h"
#include "statemutator.h"

#include "public.sdk/source/common/memorystream.h"

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <getopt.h>
#include <iostream>
#include <string>
#include <vector>

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace
{
// Every process call and every finiteness check uses this block size in frames.
constexpr int32 kBlock = 64;
constexpr double kRate = 48000.0;
// Heap growth a run may show without counting as a leak (allocator bookkeeping, lazy statics).
constexpr int64_t kHeapSlackBytes = 64 * 1024;

struct Options
{
    std::string bundle = BRINDLE_SOAK_BUNDLE;
    long cycles = 1000;
    long states = 10000000;
    uint64_t seed = 1;
};

bool parse(int argc, char** argv, Options& options)
{
    static const option longOptions[] = {{"bundle", required_argument, nullptr, 'b'},
                                         {"cycles", required_argument, nullptr, 'c'},
                                         {"states", required_argument, nullptr, 's'},
                                         {"seed", required_argument, nullptr, 'r'},
                                         {nullptr, 0, nullptr, 0}};
    int option;
    // The empty short-option string accepts only the long forms; an unknown option or a missing
    // argument falls to default and gives the usage error.
    while ((option = getopt_long(argc, argv, "", longOptions, nullptr)) != -1)
    {
        switch (option)
        {
        case 'b':
            options.bundle = optarg;
            break;
        case 'c':
            // strtol returns 0 for text with no digits, so --cycles abc runs no cycles rather than
            // failing.
            options.cycles = std::strtol(optarg, nullptr, 10);
            break;
        case 's':
            options.states = std::strtol(optarg, nullptr, 10);
            break;
        case 'r':
            options.seed = std::strtoull(optarg, nullptr, 10);
            break;
        default:
            return false;
        }
    }
    // Leftover positional arguments and negative counts are rejected.
    return optind == argc && options.cycles >= 0 && options.states >= 0;
}

class Soak
{
  public:
    Soak(PluginModule& module, std::ostream& out) : module(module), out(out) {}

    // findings counts every call; only the first 20 are printed, and main's exit code depends on
    // the whole count.
    void finding(const std::string& what)
    {
        // The first few in full; the rest are only counted.
        if (++findings <= 20)
            out << "FINDING " << what << "\n";
    }

    bool finite(HostProcessData& buffers)
    {
        // Checks every channel of output bus 0 across one block; a NaN or infinity makes it false.
        for (int32 c = 0; c < buffers.outputChannelCount(0); ++c)
            for (int32 f = 0; f < kBlock; ++f)
                if (!std::isfinite(buffers.output(0, c)[f]))
                    return false;
        return true;
    }

    void fillInput(HostProcessData& buffers)
    {
        // A sine of amplitude 0.5, shifted by channel: channel 0 frame 0 is sin(0) = 0, and
        // channel 1 frame 0 is 0.5 sin(0.35).
        for (int32 c = 0; c < buffers.inputChannelCount(0); ++c)
            for (int32 f = 0; f < kBlock; ++f)
                buffers.input(0, c)[f] = 0.5f * std::sin(0.05f * static_cast<float>(f + 7 * c));
    }

    // One host session: create, set up, activate, process, save, load, shut down.
    void cycle(long index)
    {
        std::string error;
        // A new instance each cycle; it and its buffers go out of scope at the end of the call.
        auto plugin = PluginInstance::create(module.factory(), error);
        if (!plugin)
        {
            finding("cycle " + std::to_string(index) + ": " + error);
            return;
        }
        // A refusal is recorded but the cycle carries on, so processing and the state calls are
        // still exercised.
        if (plugin->setup(kRate, kBlock, kSample32, kRealtime) != kResultOk ||
            plugin->activate() != kResultOk)
            finding("cycle " + std::to_string(index) + ": set-up or activation refused");
        HostProcessData buffers;
        buffers.prepare(plugin->component(), plugin->processor(), kBlock, kRate);
        fillInput(buffers);
        buffers.inputChanges.addChange(39, 1.0);
        // Eight blocks, and each failure or non-finite output is a separate finding that names its
        // block.
        for (int block = 0; block < 8; ++block)
            if (buffers.process(plugin->processor(), kBlock) != kResultOk || !finite(buffers))
                finding("cycle " + std::to_string(index) + ": block " + std::to_string(block));
        MemoryStream saved;
        if (plugin->component()->getState(&saved) != kResultOk)
            finding("cycle " + std::to_string(index) + ": getState");
        // Rewound so setState reads the record from its first byte, not from where getState
        // stopped writing.
        saved.seek(0, IBStream::kIBSeekSet, nullptr);
        if (plugin->component()->setState(&saved) != kResultOk)
            finding("cycle " + std::to_string(index) + ": setState of its own record");
    }

    void cycles(long count)
    {
        // The first ten cycles (all of them when there are fewer) run before the baseline, so
        // one-time allocations are not counted as growth: with 1000 cycles, 990 are measured; with
        // 5, none.
        const long warmUp = count < 10 ? count : 10;
        for (long i = 0; i < warmUp; ++i)
            cycle(i);
        const MemoryUsage before = MemoryUsage::now();
        for (long i = warmUp; i < count; ++i)
            cycle(i);
        report("cycles", count, before);
    }

    void states(long count, uint64_t seed)
    {
        std::string error;
        // One instance takes every record, so damage left by a bad record shows up in later loads
        // and blocks.
        auto plugin = PluginInstance::create(module.factory(), error);
        if (!plugin)
        {
            finding("states: " + error);
            return;
        }
        // Return values are not checked here, unlike in cycle.
        plugin->setup(kRate, kBlock, kSample32, kRealtime);
        plugin->activate();
        HostProcessData buffers;
        buffers.prepare(plugin->component(), plugin->processor(), kBlock, kRate);
        fillInput(buffers);
        const std::vector<ParameterInfo> parameters = plugin->parameters();

        MemoryStream saved;
        plugin->component()->getState(&saved);
        const std::vector<char> valid(saved.getData(), saved.getData() + saved.getSize());
        // Every mutation starts from the plug-in's own freshly saved state.
        StateMutator mutator(valid, seed);

        // Measured from the thousandth record on, once every lazily made thing exists.
        MemoryUsage before = MemoryUsage::now();
        for (long i = 0; i < count; ++i)
        {
            // With 1000 records or fewer, the baseline stays the one taken before the loop.
            if (i == 1000)
                before = MemoryUsage::now();
            const std::vector<char>& record = mutator.next();
            // MemoryStream takes a non-const pointer; two streams over the same bytes let
            // component and controller each read from position zero.
            auto* bytes = const_cast<char*>(record.data());
            MemoryStream component(bytes, static_cast<TSize>(record.size()));
            MemoryStream controller(bytes, static_cast<TSize>(record.size()));
            const tresult loaded = plugin->component()->setState(&component);
            const tresult shown = plugin->controller()->setComponentState(&controller);
            const bool complete = mutator.lastIsComplete();
            // Acceptance must match completeness for both component and controller: a complete
            // record must load and an incomplete one must be refused. A cut-short record answered
            // kResultOk is a finding, and so is a complete one that is refused.
            if ((loaded == kResultOk) != complete || (shown == kResultOk) != complete)
                finding("state " + std::to_string(i) + ": " + std::to_string(record.size()) +
                        " bytes answered " + std::to_string(loaded) + "/" + std::to_string(shown));
            // A block after every load checks that whatever state was taken in still gives finite
            // output.
            if (buffers.process(plugin->processor(), kBlock) != kResultOk || !finite(buffers))
                finding("state " + std::to_string(i) + ": output not finite");
            // Every 64th record, starting with the first, a re-saved state must have the valid
            // record's size and each parameter must read within [0, 1]; the negated test also
            // catches NaN.
            if (i % 64 == 0)
            {
                MemoryStream again;
                if (plugin->component()->getState(&again) != kResultOk ||
                    again.getSize() != static_cast<TSize>(valid.size()))
                    finding("state " + std::to_string(i) + ": getState after loading");
                for (const ParameterInfo& info : parameters)
                {
                    const double value = plugin->controller()->getParamNormalized(info.id);
                    if (!(value >= 0.0 && value <= 1.0))
                        finding("state " + std::to_string(i) + ": parameter " + std::to_string(info.id) +
                                " shows " + std::to_string(value));
                }
            }
            // Progress every tenth of the run: with 10,000,000 records a line every 1,000,000;
            // fewer than 10 records print none.
            if (count >= 10 && (i + 1) % (count / 10) == 0)
                out << "  states: " << (i + 1) << " of " << count << "\n" << std::flush;
        }
        report("states", count, before);
    }

    void report(const char* phase, long count, const MemoryUsage& before)
    {
        const MemoryUsage after = MemoryUsage::now();
        // Only heap growth beyond the slack is a finding; resident growth is printed but never
        // judged.
        const int64_t heapGrowth = after.heapBytes - before.heapBytes;
        out << phase << ": " << count << ", heap growth " << heapGrowth << " bytes, resident growth "
            << (after.residentKiB - before.residentKiB) << " KiB\n";
        if (heapGrowth > kHeapSlackBytes)
            finding(std::string(phase) + ": heap grew by " + std::to_string(heapGrowth) + " bytes");
    }

    long findings = 0;

  private:
    PluginModule& module;
    std::ostream& out;
};
} // namespace

int main(int argc, char** argv)
{
    Options options;
    if (!parse(argc, argv, options))
    {
        std::cerr << "usage: brindlewave-soak [--bundle PATH] [--cycles N] [--states N] [--seed N]\n";
        return 2;
    }
    std::string error;
    auto module = PluginModule::load(options.bundle, error);
    if (!module)
    {
        std::cerr << "cannot load " << options.bundle << ": " << error << "\n";
        return 1;
    }
    const auto start = std::chrono::steady_clock::now();
    Soak soak(*module, std::cout);
    soak.cycles(options.cycles);
    soak.states(options.states, options.seed);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // The seed is printed so a run with findings can be repeated with --seed.
    std::cout << "findings: " << soak.findings << " (seed " << options.seed << ", " << seconds << " s)\n";
    // Any finding gives exit code 1, including findings that were not printed.
    return soak.findings == 0 ? 0 : 1;
}
