#pragma once
// What the benchmarks here print: time per audio frame (CPU and wall clock) and the multiple of real
// time at 48 kHz, as plain numbers with their units. Google Benchmark's own counters can only show
// such figures as rates ("20.1s", "1035/s"). Machine-readable output (--benchmark_out, JSON) is
// unchanged and carries the frames per iteration as the counter "frames".
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

namespace FrameBench
{
constexpr double kSampleRate = 48000.0;

// [benchmark] call after the timing loop: every iteration covered this many audio frames.
inline void setFramesPerIteration(benchmark::State& state, int64_t frames)
{
    state.counters["frames"] = benchmark::Counter(static_cast<double>(frames));
    state.SetItemsProcessed(frames * static_cast<int64_t>(state.iterations()));
}

class Reporter final : public benchmark::BenchmarkReporter
{
  public:
    bool ReportContext(const Context& context) override
    {
        PrintBasicContext(&GetErrorStream(), context);
        nameWidth = context.name_field_width > 30 ? context.name_field_width : 30;
        std::printf("Time per stereo frame (CPU time and wall-clock time) and the multiple of real time at "
                    "48 kHz (from CPU time):\n");
        return true;
    }

    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs)
        {
            const std::string name = run.benchmark_name();
            if (run.error_occurred)
            {
                std::printf("%-*s error: %s\n", static_cast<int>(nameWidth), name.c_str(),
                            run.error_message.c_str());
                continue;
            }
            if (run.run_type == Run::RT_Aggregate && run.aggregate_unit != benchmark::kTime)
                continue; // the coefficient of variation is no time
            const double toNs = 1e9 / benchmark::GetTimeUnitMultiplier(run.time_unit);
            const auto frames = run.counters.find("frames");
            const double perIteration = frames == run.counters.end() ? 1.0 : frames->second.value;
            const double cpuNs = run.GetAdjustedCPUTime() * toNs / perIteration;
            const double wallNs = run.GetAdjustedRealTime() * toNs / perIteration;
            const double realTime = cpuNs > 0.0 ? 1e9 / kSampleRate / cpuNs : 0.0;
            std::printf("%-*s %8.2f ns/frame CPU %8.2f ns/frame wall %8.0fx real time\n",
                        static_cast<int>(nameWidth), name.c_str(), cpuNs, wallNs, realTime);
        }
        std::fflush(stdout);
    }

  private:
    size_t nameWidth = 30;
};

// The benchmark program's main: Google Benchmark's flags, this reporter on the console.
inline int runMain(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    Reporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
} // namespace FrameBench
