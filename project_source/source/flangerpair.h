#pragma once
// The two sides of the stereo flanger advanced together, one sample each. While it holds two
// FlangerModules, their running state (oscillator phase, prepared delay, delay-line positions) and
// settings sit here side by side, so one SSE2 instruction does a step for both sides (two doubles
// per register). Each lane runs exactly the steps of FlangerModule::processSample with the same
// double operations in the same order: each side's output is bit for bit its own module's.
// process() runs only between hold() and release(); release() hands the running state back. The
// modules' settings must not change while they are held.
#include "branchhint.h"
#include "flangermodule.h"

#include <cstdint>

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#define BRINDLE_FLANGER_PAIR_SSE2 1
#endif

class FlangerPair final
{
  public:
    // [audio thread] takes over both modules' running state and settings
    void hold(FlangerModule& left, FlangerModule& right);
    // [audio thread] gives the running state back to the held modules and lets them go
    void release();
    bool holding() const { return held[0] != nullptr; }

    // [audio thread] one sample per side; the results, as each module's lastSample() would give them
    void process(double inLeft, double inRight, double& outLeft, double& outRight)
    {
#ifdef BRINDLE_FLANGER_PAIR_SSE2
        const __m128d out = process(_mm_set_pd(inRight, inLeft));
        _mm_storel_pd(&outLeft, out);
        _mm_storeh_pd(&outRight, out);
#else
        held[0]->processSample(inLeft);
        held[1]->processSample(inRight);
        outLeft = held[0]->lastSample();
        outRight = held[1]->lastSample();
#endif
    }

#ifdef BRINDLE_FLANGER_PAIR_SSE2
    // [audio thread] the same with the inputs and the results as (left, right) lanes
    __m128d process(__m128d input)
    {
        if (!anyEdgeCase)
            return step<false>(input);
        return direct ? processEach(input) : step<true>(input);
    }
    // [audio thread] whether the held settings can reach a delay under one sample or a phase step of
    // more than half a cycle; when not, processUsual does what process does
    bool edgeCasesPossible() const
    {
        return anyEdgeCase;
    }
    __m128d processUsual(__m128d input)
    {
        return step<false>(input);
    }

  private:
    // Each module's own processSample, for settings whose longest read lies beyond the lines'
    // mirrored entries.
    __m128d processEach(__m128d input);

    // One sample. EdgeCases false leaves out what the held settings cannot reach this buffer: a delay
    // under one sample (never when the shortest delay, kMinDelayMs + offset, is a whole sample or
    // more) and a phase step of more than a cycle (never when the increment is under half a cycle).
    template <bool EdgeCases> __m128d step(__m128d input);

    // Two lanes, loaded and stored whole.
    struct alignas(16) Lanes
    {
        double lane[2];
        __m128d get() const { return _mm_load_pd(lane); }
        void set(__m128d v) { _mm_store_pd(lane, v); }
    };
    // Constants held as members: the compiler reads them straight from memory (even as the operand
    // of an arithmetic instruction) instead of building each from an 8-byte literal.
    Lanes one{{1.0, 1.0}};
    Lanes half{{0.5, 0.5}};
    Lanes sweepMs{{FlangerModule::kSweepMs, FlangerModule::kSweepMs}};

    // mask ? a : b, lane by lane
    static __m128d select(__m128d mask, __m128d a, __m128d b)
    {
        return _mm_or_pd(_mm_and_pd(mask, a), _mm_andnot_pd(mask, b));
    }
    static int32_t lane0(__m128i v)
    {
        return _mm_cvtsi128_si32(v);
    }
    static int32_t lane1(__m128i v)
    {
        return _mm_cvtsi128_si32(_mm_shuffle_epi32(v, 1));
    }
    static __m128d gather(const double* l, const double* r)
    {
        return _mm_loadh_pd(_mm_load_sd(l), r);
    }

    // Running state, written back by release().
    Lanes phase{};
    Lanes nextDelayMs{};
    Lanes delayMs{};
    Lanes delaySamples{};
    Lanes last{};
    int32_t writeIndex[2] = {};
    int32_t readFrom[2] = {}; // the last sample's read index (negative: counted back from entry 0);
                              // the line's own one is a step further
    // Settings as the steps use them.
    Lanes increment{};
    Lanes cycleLength{};
    Lanes depth{};
    Lanes minDelayPlusOffset{}; // kMinDelayMs + offsetMs, as processSample adds it
    Lanes samplesPerMs{};
    Lanes feedback{};
    Lanes dry{}; // 1 - wet level
    Lanes wet{};
    const double* table[2] = {};
    double* buffer[2] = {}; // each line's entry 0, with its mirrored entries in front
    int32_t bufferLength[2] = {};
    int32_t mirrorFrom[2] = {}; // the first entry that is also written in front of entry 0
    bool anyEdgeCase = true;
    bool direct = false; // the modules run on their own, holding their state
#else
  private:
#endif
    FlangerModule* held[2] = {};
};

#ifdef BRINDLE_FLANGER_PAIR_SSE2
template <bool EdgeCases> inline __m128d FlangerPair::step(__m128d x)
{
    const __m128d one = this->one.get();
    const __m128d zero = _mm_setzero_pd();

    // DelayLine::setDelayMs with the delay prepared for this sample
    const __m128d ms = nextDelayMs.get();

    // The oscillator's step and the next sample's delay first: they depend on nothing below, and
    // the processor can work on them while this sample waits for its delay-line reads.
    // LfoOscillator::advance
    const __m128d cycle = cycleLength.get();
    __m128d stepped = _mm_add_pd(phase.get(), increment.get());
    const __m128d wrapped = _mm_cmpge_pd(stepped, cycle);
    stepped = _mm_sub_pd(stepped, _mm_and_pd(wrapped, cycle)); // minus 0.0 leaves a lane as it is
    phase.set(stepped);
    if (const int far = EdgeCases ? _mm_movemask_pd(_mm_andnot_pd(_mm_cmplt_pd(stepped, cycle), wrapped)) : 0)
    {
        for (int side = 0; side < 2; ++side)
            if (far & (1 << side))
                phase.lane[side] = LfoOscillator::wrapPhase(phase.lane[side], cycleLength.lane[side]);
        stepped = phase.get();
    }

    // FlangerModule::prepareDelay: LfoOscillator::value, then the delay for the next sample
    const __m128i whole = _mm_cvttpd_epi32(stepped);
    const __m128d f = _mm_sub_pd(stepped, _mm_cvtepi32_pd(whole));
    const double* l = table[0] + lane0(whole);
    const double* r = table[1] + lane1(whole);
    const __m128d v =
        _mm_add_pd(_mm_mul_pd(_mm_sub_pd(one, f), gather(l, r)), _mm_mul_pd(f, gather(l + 1, r + 1)));
    const __m128d sweep = _mm_mul_pd(_mm_add_pd(v, one), half.get());
    nextDelayMs.set(
        _mm_add_pd(_mm_mul_pd(_mm_mul_pd(depth.get(), sweep), sweepMs.get()), minDelayPlusOffset.get()));
    delayMs.set(ms);
    const __m128d samples = _mm_mul_pd(samplesPerMs.get(), ms);
    delaySamples.set(samples);
    const __m128i wholeSamples = _mm_cvttpd_epi32(samples);
    const __m128d truncated = _mm_cvtepi32_pd(wholeSamples);
    // Read positions counted from entry 0: down to minus the mirrored length (hold makes sure), where
    // the mirrored entries in front of entry 0 (DelayLine::buffer) stand in for the line's last ones,
    // so neither they nor the entries before them wrap.
    const int32_t read[2] = {writeIndex[0] - lane0(wholeSamples), writeIndex[1] - lane1(wholeSamples)};

    // DelayLine::processSample
    __m128d y = gather(buffer[0] + read[0], buffer[1] + read[1]);
    // A delay under one sample (read index on the write index) reads the input itself.
    if (EdgeCases)
        y = select(_mm_and_pd(_mm_cmplt_pd(samples, one), _mm_cmpeq_pd(truncated, zero)), x, y);
    const __m128d previous = gather(buffer[0] + read[0] - 1, buffer[1] + read[1] - 1);
    const __m128d fraction = _mm_sub_pd(samples, truncated);
    __m128d delayed = _mm_add_pd(_mm_mul_pd(fraction, previous), _mm_mul_pd(_mm_sub_pd(one, fraction), y));
    if (EdgeCases)
        delayed = select(_mm_cmpeq_pd(samples, zero), x, delayed);
    const __m128d written = _mm_add_pd(x, _mm_mul_pd(feedback.get(), delayed));
    _mm_storel_pd(buffer[0] + writeIndex[0], written);
    _mm_storeh_pd(buffer[1] + writeIndex[1], written);
    // The newest entries go in front of entry 0 as well. That is a few milliseconds of a two-second
    // line: the branches are all but always not taken, which costs less than a second store.
    if (!BRINDLE_LIKELY(writeIndex[0] < mirrorFrom[0]))
        _mm_storel_pd(buffer[0] + writeIndex[0] - bufferLength[0], written);
    if (!BRINDLE_LIKELY(writeIndex[1] < mirrorFrom[1]))
        _mm_storeh_pd(buffer[1] + writeIndex[1] - bufferLength[1], written);
    for (int side = 0; side < 2; ++side)
    {
        writeIndex[side] = writeIndex[side] + 1 >= bufferLength[side] ? 0 : writeIndex[side] + 1;
        readFrom[side] = read[side];
    }
    const __m128d out = _mm_add_pd(_mm_mul_pd(dry.get(), x), _mm_mul_pd(wet.get(), delayed));
    last.set(out);

    return out;
}
#endif
