// Cost of the stereo flanger at 48 kHz with the effect on: the two bare flangers, and the whole core
// through renderBuffers. The difference is the framework's per-frame overhead.
#include "flangerpair.h"
#include "plugincore.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

namespace
{
constexpr double kRate = 48000.0;

// The binding always hands over a queue; this one has no events.
class EmptyMidiQueue final : public IMidiEventQueue
{
  public:
    uint32_t eventCount() override { return 0; }
    bool fireMidiEvents(uint32_t) override { return false; }
};

std::vector<float> noise(std::size_t n, uint32_t seed)
{
    std::vector<float> v(n);
    for (float& x : v)
    {
        seed = seed * 1664525u + 1013904223u;
        x = static_cast<float>(seed >> 8) / 16777216.0f - 0.5f;
    }
    return v;
}

void setCounters(benchmark::State& state, int64_t frames)
{
    const double total = static_cast<double>(frames) * static_cast<double>(state.iterations());
    state.SetItemsProcessed(static_cast<int64_t>(total));
    state.counters["ns_per_frame"] =
        benchmark::Counter(total * 1e-9, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["x_realtime"] = benchmark::Counter(total / kRate, benchmark::Counter::kIsRate);
}

void BareFlangers(benchmark::State& state)
{
    const auto frames = static_cast<std::size_t>(state.range(0));
    FlangerModule left(44100, 1024, 88200), right(44100, 1024, 88200);
    left.reconfigure(48000, 0.18, 0.5, LfoWaveform::Sine, 0.0);
    right.reconfigure(48000, 0.18, 0.5, LfoWaveform::Sine, 0.0);
    const std::vector<float> inL = noise(frames, 1), inR = noise(frames, 2);
    std::vector<float> outL(frames), outR(frames);
    FlangerPair pair;
    for (auto _ : state)
    {
        // As the core runs them: held by the pair for the buffer, both sides in one pass.
        pair.hold(left, right);
        for (std::size_t i = 0; i < frames; ++i)
        {
            double l = 0.0;
            double r = 0.0;
            pair.process(static_cast<double>(inL[i]), static_cast<double>(inR[i]), l, r);
            outL[i] = static_cast<float>(l);
            outR[i] = static_cast<float>(r);
        }
        pair.release();
        benchmark::DoNotOptimize(outL.data());
        benchmark::DoNotOptimize(outR.data());
        benchmark::ClobberMemory();
    }
    setCounters(state, state.range(0));
}

// Whole core; with effectOn false only the framework and routing run (the overhead on its own).
void renderCore(benchmark::State& state, bool effectOn)
{
    const auto frames = static_cast<uint32_t>(state.range(0));
    PluginCore core;
    core.startUp(ModuleLocation{});
    core.setParameterValueById(controlID::m_uOffOn, effectOn ? 1 : 0);
    EmptyMidiQueue midi;
    HostTimeInfo time;
    BufferContext empty;
    empty.midiQueue = &midi;
    for (int i = 0; i < 4; ++i)
        core.renderBuffers(empty); // the fourth buffer refreshes the settings: the effect is on
    core.resetForRate(ResetRequest{kRate, 32});

    std::vector<float> inL = noise(frames, 1), inR = noise(frames, 2);
    std::vector<float> outL(frames), outR(frames);
    float* inputs[] = {inL.data(), inR.data()};
    float* outputs[] = {outL.data(), outR.data()};
    BufferContext buffer;
    buffer.inputs = inputs;
    buffer.outputs = outputs;
    buffer.inputChannelCount = 2;
    buffer.outputChannelCount = 2;
    buffer.frameCount = frames;
    buffer.ioConfig = {kCFStereo, kCFStereo};
    buffer.hostTime = &time;
    buffer.midiQueue = &midi;
    for (auto _ : state)
    {
        core.renderBuffers(buffer);
        benchmark::DoNotOptimize(outL.data());
        benchmark::DoNotOptimize(outR.data());
        benchmark::ClobberMemory();
    }
    setCounters(state, state.range(0));
}

void CoreRenderBuffers(benchmark::State& state)
{
    renderCore(state, true);
}

void CoreRenderBuffersEffectOff(benchmark::State& state)
{
    renderCore(state, false);
}
} // namespace

BENCHMARK(BareFlangers)->Arg(64)->Arg(512)->Arg(4096);
BENCHMARK(CoreRenderBuffers)->Arg(64)->Arg(512)->Arg(4096);
BENCHMARK(CoreRenderBuffersEffectOff)->Arg(512);
