// Cost of the stereo flanger at 48 kHz with the effect on: the two bare flangers (held by the pair
// for each buffer, as the core runs them), and the whole core through renderBuffers. The difference
// is the framework's per-frame overhead. The feedback-tail pair shows that the silence after loud
// input with high feedback costs no more than the loud part while flush-to-zero and
// denormals-are-zero are set on the thread, as they are on the audio thread.
#include "flangerpair.h"
#include "framereporter.h"
#include "plugincore.h"
#include "threadcheck.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#if defined(__x86_64__) || defined(_M_X64)
#include <xmmintrin.h>
#endif

namespace
{
constexpr double kRate = FrameBench::kSampleRate;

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

// The floating-point mode for the benchmark's thread, restored afterwards.
class FloatingPointMode
{
  public:
    explicit FloatingPointMode(bool flushDenormals)
    {
#if defined(__x86_64__) || defined(_M_X64)
        saved = _mm_getcsr();
        const unsigned bits = 0x8000u | 0x0040u; // flush-to-zero, denormals-are-zero
        _mm_setcsr(flushDenormals ? (saved | bits) : (saved & ~bits));
#else
        (void)flushDenormals;
#endif
    }
    ~FloatingPointMode()
    {
#if defined(__x86_64__) || defined(_M_X64)
        _mm_setcsr(saved);
#endif
    }
    FloatingPointMode(const FloatingPointMode&) = delete;
    FloatingPointMode& operator=(const FloatingPointMode&) = delete;

  private:
    unsigned saved = 0;
};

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
    FrameBench::setFramesPerIteration(state, state.range(0));
}

// A core at 48 kHz with stereo buffers of a given size, its settings in force.
class CoreRig
{
  public:
    CoreRig(uint32_t frames, bool effectOn, double feedbackPercent = 0.0, double depthPercent = 50.0)
        : inL(noise(frames, 1)), inR(noise(frames, 2)), outL(frames), outR(frames)
    {
        core.startUp(ModuleLocation{});
        core.setParameterValueById(controlID::m_uOffOn, effectOn ? 1 : 0);
        core.setParameterValueById(controlID::m_dFeedback, feedbackPercent);
        core.setParameterValueById(controlID::m_dFeedbackR, -feedbackPercent);
        core.setParameterValueById(controlID::m_dDepth, depthPercent);
        core.setParameterValueById(controlID::m_dDepthR, depthPercent);
        BufferContext empty;
        empty.midiQueue = &midi;
        const ProcessingScope processing; // as the binding's processing call (checked builds)
        for (int i = 0; i < 4; ++i)
            core.renderBuffers(empty); // the fourth buffer refreshes the settings
        core.resetForRate(ResetRequest{kRate, 32});

        inputs[0] = inL.data();
        inputs[1] = inR.data();
        outputs[0] = outL.data();
        outputs[1] = outR.data();
        buffer.inputs = inputs;
        buffer.outputs = outputs;
        buffer.inputChannelCount = 2;
        buffer.outputChannelCount = 2;
        buffer.frameCount = frames;
        buffer.ioConfig = {kCFStereo, kCFStereo};
        buffer.hostTime = &time;
        buffer.midiQueue = &midi;
    }

    void render()
    {
        const ProcessingScope processing;
        core.renderBuffers(buffer);
        benchmark::DoNotOptimize(outL.data());
        benchmark::DoNotOptimize(outR.data());
        benchmark::ClobberMemory();
    }
    void silenceInput()
    {
        std::fill(inL.begin(), inL.end(), 0.0f);
        std::fill(inR.begin(), inR.end(), 0.0f);
    }
    void loudInput()
    {
        inL = noise(inL.size(), 1);
        inR = noise(inR.size(), 2);
        inputs[0] = inL.data();
        inputs[1] = inR.data();
    }

  private:
    PluginCore core;
    EmptyMidiQueue midi;
    HostTimeInfo time;
    std::vector<float> inL, inR, outL, outR;
    float* inputs[2] = {};
    float* outputs[2] = {};
    BufferContext buffer;
};

// Whole core; with the effect off only the framework and routing run (the overhead on its own).
void CoreRenderBuffers(benchmark::State& state)
{
    CoreRig rig(static_cast<uint32_t>(state.range(0)), true);
    for (auto _ : state)
        rig.render();
    FrameBench::setFramesPerIteration(state, state.range(0));
}

void CoreRenderBuffersEffectOff(benchmark::State& state)
{
    CoreRig rig(static_cast<uint32_t>(state.range(0)), false);
    for (auto _ : state)
        rig.render();
    FrameBench::setFramesPerIteration(state, state.range(0));
}

// Feedback 90 % with a short delay (depth 1 %), so a tail decays through the whole range of
// denormal numbers within the measured second. Each iteration: a quarter second of loud noise
// (untimed), then one second of either more loud noise or silence (timed).
constexpr uint32_t kTailBlock = 512;
constexpr int kPrimeBlocks = 24;   // 0.256 s
constexpr int kMeasureBlocks = 94; // 1.003 s

void feedbackTail(benchmark::State& state, bool silent, bool flushDenormals)
{
    CoreRig rig(kTailBlock, true, 90.0, 1.0);
    const FloatingPointMode mode(flushDenormals);
    for (auto _ : state)
    {
        state.PauseTiming();
        rig.loudInput();
        for (int i = 0; i < kPrimeBlocks; ++i)
            rig.render();
        if (silent)
            rig.silenceInput();
        state.ResumeTiming();
        for (int i = 0; i < kMeasureBlocks; ++i)
            rig.render();
    }
    FrameBench::setFramesPerIteration(state, static_cast<int64_t>(kTailBlock) * kMeasureBlocks);
}

void CoreFeedbackLoud(benchmark::State& state)
{
    feedbackTail(state, false, true);
}
void CoreFeedbackSilentTail(benchmark::State& state)
{
    feedbackTail(state, true, true);
}
// For comparison only: the same tail with the thread's denormal handling left at the default.
void CoreFeedbackSilentTailWithoutFlushToZero(benchmark::State& state)
{
    feedbackTail(state, true, false);
}
} // namespace

BENCHMARK(BareFlangers)->Arg(64)->Arg(512)->Arg(4096);
BENCHMARK(CoreRenderBuffers)->Arg(64)->Arg(512)->Arg(4096);
BENCHMARK(CoreRenderBuffersEffectOff)->Arg(512);
BENCHMARK(CoreFeedbackLoud)->Unit(benchmark::kMillisecond);
BENCHMARK(CoreFeedbackSilentTail)->Unit(benchmark::kMillisecond);
BENCHMARK(CoreFeedbackSilentTailWithoutFlushToZero)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return FrameBench::runMain(argc, argv);
}
