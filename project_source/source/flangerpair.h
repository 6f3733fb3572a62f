#pragma once
// Both sides of the stereo flanger advanced by one sample together. Each lane runs exactly the steps
// of FlangerModule::processSample (oscillator, delay time, delay line) with the same double
// operations in the same order, so each side's result is bit for bit its own processSample's; the
// two sides merely share the instructions (SSE2, two doubles per register).
#include "flangermodule.h"

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#define BRINDLE_FLANGER_PAIR_SSE2 1
#endif

class FlangerPair final
{
  public:
    // [audio thread] left.processSample(inLeft) and right.processSample(inRight); the results are
    // read with each module's lastSample()
    static void process(FlangerModule& left, FlangerModule& right, double inLeft, double inRight)
    {
#ifdef BRINDLE_FLANGER_PAIR_SSE2
        processBoth(left, right, _mm_set_pd(inRight, inLeft));
#else
        left.processSample(inLeft);
        right.processSample(inRight);
#endif
    }

#ifdef BRINDLE_FLANGER_PAIR_SSE2
    // [audio thread] the same with the inputs and the results as (left, right) lanes
    static __m128d processBoth(FlangerModule& left, FlangerModule& right, __m128d input);

  private:
    // A constant in both lanes, loaded whole (a set1 of a constant becomes a load and a shuffle).
    struct alignas(16) Both
    {
        double lanes[2];
        __m128d load() const { return _mm_load_pd(lanes); }
    };
    static constexpr Both kOne{{1.0, 1.0}};
    static constexpr Both kHalf{{0.5, 0.5}};
    static constexpr Both kSweep{{FlangerModule::kSweepMs, FlangerModule::kSweepMs}};
    static constexpr Both kMinDelay{{FlangerModule::kMinDelayMs, FlangerModule::kMinDelayMs}};

    // Lane 0 from the left object's field, lane 1 from the right one's.
    static __m128d pair(const double& l, const double& r)
    {
        return _mm_loadh_pd(_mm_load_sd(&l), &r);
    }
    static void store(double& l, double& r, __m128d v)
    {
        _mm_storel_pd(&l, v);
        _mm_storeh_pd(&r, v);
    }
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
    // readIndex placed as DelayLine::placeReadIndex does it
    static int32_t readIndexFor(const DelayLine& line, int32_t wholeSamples)
    {
        const int32_t index = line.writeIndex - wholeSamples;
        return index < 0 ? index + line.bufferLength : index;
    }
    static int32_t olderIndex(const DelayLine& line, int32_t index)
    {
        return index - 1 < 0 ? line.bufferLength - 1 : index - 1;
    }
    static int32_t next(const DelayLine& line, int32_t index)
    {
        return index + 1 >= line.bufferLength ? 0 : index + 1;
    }
#endif
};

#ifdef BRINDLE_FLANGER_PAIR_SSE2
inline __m128d FlangerPair::processBoth(FlangerModule& left, FlangerModule& right, __m128d x)
{
    LfoOscillator& lo = left.oscillator;
    LfoOscillator& ro = right.oscillator;
    DelayLine& ld = left.delay;
    DelayLine& rd = right.delay;
    const __m128d one = kOne.load();
    const __m128d zero = _mm_setzero_pd();

    // DelayLine::setDelayMs with the delay the modules prepared for this sample
    const __m128d ms = pair(left.nextDelayMs, right.nextDelayMs);
    store(ld.delayMs, rd.delayMs, ms);
    const __m128d delaySamples = _mm_mul_pd(pair(ld.samplesPerMs, rd.samplesPerMs), ms);
    store(ld.delaySamples, rd.delaySamples, delaySamples);
    const __m128i wholeSamples = _mm_cvttpd_epi32(delaySamples);
    const __m128d truncated = _mm_cvtepi32_pd(wholeSamples);
    const int32_t lr = readIndexFor(ld, lane0(wholeSamples));
    const int32_t rr = readIndexFor(rd, lane1(wholeSamples));

    // DelayLine::processSample
    double* lb = ld.buffer.data();
    double* rb = rd.buffer.data();
    // A delay under one sample (read index on the write index) reads the input itself.
    const __m128d underOne = _mm_and_pd(_mm_cmplt_pd(delaySamples, one), _mm_cmpeq_pd(truncated, zero));
    const __m128d y = select(underOne, x, pair(lb[lr], rb[rr]));
    const __m128d older = pair(lb[olderIndex(ld, lr)], rb[olderIndex(rd, rr)]);
    const __m128d fraction = _mm_sub_pd(delaySamples, truncated);
    __m128d delayed = _mm_add_pd(_mm_mul_pd(fraction, older), _mm_mul_pd(_mm_sub_pd(one, fraction), y));
    delayed = select(_mm_cmpeq_pd(delaySamples, zero), x, delayed);
    const __m128d written = _mm_add_pd(x, _mm_mul_pd(pair(ld.feedback, rd.feedback), delayed));
    _mm_storel_pd(lb + ld.writeIndex, written);
    _mm_storeh_pd(rb + rd.writeIndex, written);
    ld.writeIndex = next(ld, ld.writeIndex);
    rd.writeIndex = next(rd, rd.writeIndex);
    ld.readIndex = next(ld, lr);
    rd.readIndex = next(rd, rr);
    const __m128d wet = pair(ld.wetLevel, rd.wetLevel);
    const __m128d out = _mm_add_pd(_mm_mul_pd(_mm_sub_pd(one, wet), x), _mm_mul_pd(wet, delayed));
    store(ld.last, rd.last, out);
    store(left.last, right.last, out);

    // LfoOscillator::advance
    const __m128d cycle = pair(lo.cycleLength, ro.cycleLength);
    __m128d phase = _mm_add_pd(pair(lo.phase, ro.phase), pair(lo.increment, ro.increment));
    const __m128d wrapped = _mm_cmpge_pd(phase, cycle);
    phase = _mm_sub_pd(phase, _mm_and_pd(wrapped, cycle)); // minus 0.0 leaves a lane as it is
    store(lo.phase, ro.phase, phase);
    if (const int far = _mm_movemask_pd(_mm_andnot_pd(_mm_cmplt_pd(phase, cycle), wrapped)))
    {
        if (far & 1)
            lo.wrapFar();
        if (far & 2)
            ro.wrapFar();
        phase = pair(lo.phase, ro.phase);
    }

    // FlangerModule::prepareDelay: LfoOscillator::value, then the delay for the next sample
    const __m128i whole = _mm_cvttpd_epi32(phase);
    const __m128d f = _mm_sub_pd(phase, _mm_cvtepi32_pd(whole));
    const double* lt = lo.activeTable() + lane0(whole);
    const double* rt = ro.activeTable() + lane1(whole);
    const __m128d v =
        _mm_add_pd(_mm_mul_pd(_mm_sub_pd(one, f), pair(lt[0], rt[0])), _mm_mul_pd(f, pair(lt[1], rt[1])));
    const __m128d sweep = _mm_mul_pd(_mm_add_pd(v, one), kHalf.load());
    const __m128d nextMs =
        _mm_add_pd(_mm_mul_pd(_mm_mul_pd(pair(left.depth, right.depth), sweep), kSweep.load()),
                   _mm_add_pd(kMinDelay.load(), pair(left.offsetMs, right.offsetMs)));
    store(left.nextDelayMs, right.nextDelayMs, nextMs);
    return out;
}
#endif
