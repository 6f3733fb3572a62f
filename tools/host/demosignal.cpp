/*
 * Builds a stereo test signal frame by frame: each side sums four sawtooth oscillators, with the
 * right side's pitches scaled by 1.002, and adds pink noise from its own fixed-seed xorshift
 * generator passed through its own pinking filter. Because the seeds are constants, every call
 * with the same seconds and rate yields the same samples.
 */
#include "demosignal.h"

#include <cmath>
#include <cstdint>

namespace
{
// xorshift32: the same noise on every machine and every run.
class NoiseSource
{
  public:
    // A zero state would stay zero under xorshift, so seed 0 becomes 1.
    explicit NoiseSource(uint32_t seed) : state(seed ? seed : 1u) {}
    float next()
    {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<float>(state) / 2147483648.0f - 1.0f;
    }

  private:
    uint32_t state;
};

// Pinking filter (sum of three one-pole lowpasses): roughly -3 dB per octave.
class PinkFilter
{
  public:
    float process(float white)
    {
        b0 = 0.99765f * b0 + white * 0.0990460f;
        b1 = 0.96300f * b1 + white * 0.2965164f;
        b2 = 0.57000f * b2 + white * 1.0526913f;
        return (b0 + b1 + b2 + white * 0.1848f) * 0.2f;
    }

  private:
    float b0 = 0.0f, b1 = 0.0f, b2 = 0.0f;
};
} // namespace

namespace DemoSignal
{
AudioData generate(double seconds, double rate)
{
    AudioData audio;
    audio.sampleRate = static_cast<int>(rate);
    audio.channels = 2;
    // Uses the truncated integer rate, e.g. 2.5 s at 44100 Hz gives 110250 frames; samples are
    // interleaved left, right.
    const auto frames = static_cast<size_t>(seconds * audio.sampleRate);
    audio.samples.resize(frames * 2);

    // A minor chord on A2, slightly detuned between the sides for width.
    const double chord[] = {110.0, 130.81, 164.81, 220.0};
    double phases[2][4] = {};
    NoiseSource noise[2] = {NoiseSource(0x2545F491u), NoiseSource(0x9E3779B9u)};
    PinkFilter pink[2];
    for (size_t f = 0; f < frames; ++f)
    {
        for (int side = 0; side < 2; ++side)
        {
            double saw = 0.0;
            for (int n = 0; n < 4; ++n)
            {
                const double detune = side == 0 ? 1.0 : 1.002;
                phases[side][n] += chord[n] * detune / audio.sampleRate;
                // Wrapping the phase into [0, 1) keeps each saw term 2p − 1 between −1 and 1.
                phases[side][n] -= std::floor(phases[side][n]);
                saw += 2.0 * phases[side][n] - 1.0;
            }
            const float sample =
                0.05f * static_cast<float>(saw) + 0.5f * pink[side].process(noise[side].next());
            audio.samples[f * 2 + static_cast<size_t>(side)] = sample;
        }
    }
    return audio;
}
} // namespace DemoSignal
