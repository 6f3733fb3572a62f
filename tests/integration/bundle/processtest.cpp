// What the host hears: routing, volumes, bypass, the fourth-buffer refresh and the flanged signal.

#include "bundlefixture.h"

#include "pluginterfaces/vst/vstspeaker.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

using namespace Steinberg;
using namespace Steinberg::Vst;

// With no parameter changes, eight consecutive blocks must reproduce every input sample bit for
// bit. The test uses ASSERT_EQ rather than a tolerance, so the default path may not alter a value
// even by rounding.
TEST_F(ProcessingTest, DefaultsPassStereoThroughUnchanged)
{
    for (int block = 0; block < 8; ++block)
    {
        processRamp();
        for (int f = 0; f < kBlock; ++f)
        {
            ASSERT_EQ(out(0, f), in(0, f)) << "block " << block << " frame " << f;
            ASSERT_EQ(out(1, f), in(1, f)) << "block " << block << " frame " << f;
        }
        // The output parameter queue must stay empty in every block, so the processor sends
        // nothing back to the host unasked.
        EXPECT_EQ(buffers.outputChanges.getParameterCount(), 0) << "no meters, nothing reported back";
    }
}

// Each case holds the parameter changes to queue and the 2x2 matrix the output must follow from
// the fourth block on. Before that block the output must equal the input.
struct RoutingCase
{
    const char* name;
    std::vector<std::pair<ParamID, ParamValue>> changes;
    // Output = a * inL + b * inR per side.
    double leftFromL, leftFromR, rightFromL, rightFromR;
};

// GoogleTest picks up this overload, so a failing case is printed by its name and not as raw
// bytes.
void PrintTo(const RoutingCase& test, std::ostream* os)
{
    *os << test.name;
}

class Routing : public ProcessingTest, public ::testing::WithParamInterface<RoutingCase>
{
};

TEST_P(Routing, TakesEffectAtTheFourthBuffer)
{
    const RoutingCase& test = GetParam();
    // The changes are queued once, before the first block, so the test shows when a single change
    // first becomes audible.
    for (const auto& change : test.changes)
        buffers.inputChanges.addChange(change.first, change.second);
    for (int block = 1; block <= 6; ++block)
    {
        processRamp();
        // Blocks 1 to 3 must still pass the input through, and blocks 4 to 6 must apply the
        // matrix. For example, Swap with l = 0.2 and r = 0.5 must give left 0.5 and right 0.2 from
        // block 4.
        const bool refreshed = block >= 4;
        for (int f = 0; f < kBlock; ++f)
        {
            const double l = in(0, f), r = in(1, f);
            const double expectedLeft = refreshed ? test.leftFromL * l + test.leftFromR * r : l;
            const double expectedRight = refreshed ? test.rightFromL * l + test.rightFromR * r : r;
            // A tolerance of 1e-6 is used because the volume cases multiply by gains such as
            // 0.316, which cannot match the products computed here bit for bit.
            ASSERT_NEAR(out(0, f), expectedLeft, 1e-6) << "block " << block << " frame " << f;
            ASSERT_NEAR(out(1, f), expectedRight, 1e-6) << "block " << block << " frame " << f;
        }
    }
}

const double kVolumeAtHalf = 0.1 * std::pow(10.0, 0.5); // volt/octave: half way in octaves

// The four InputChannel values 0, 1/3, 2/3 and 1 select Stereo, Left, Right and Swap.
// MonoOutIgnoresVolumeR expects both sides to carry inL * kVolumeAtHalf even though VolumeR is at
// 0. SwapWithVolumes expects the right side to carry inL * 0.1, so VolumeR scales the swapped
// signal.
INSTANTIATE_TEST_SUITE_P(
    InputOutputAndVolume, Routing,
    ::testing::Values(RoutingCase{"Stereo", {{kInputChannel, 0.0}}, 1, 0, 0, 1},
                      RoutingCase{"Left", {{kInputChannel, 1.0 / 3.0}}, 1, 0, 1, 0},
                      RoutingCase{"Right", {{kInputChannel, 2.0 / 3.0}}, 0, 1, 0, 1},
                      RoutingCase{"Swap", {{kInputChannel, 1.0}}, 0, 1, 1, 0},
                      RoutingCase{"MonoOut", {{kOutputChannel, 1.0}}, 1, 0, 1, 0},
                      RoutingCase{"VolumeR", {{kVolumeR, 0.0}}, 1, 0, 0, 0.1},
                      RoutingCase{"Volume", {{kVolume, 0.5}}, kVolumeAtHalf, 0, 0, 1},
                      RoutingCase{"MonoOutIgnoresVolumeR",
                                  {{kOutputChannel, 1.0}, {kVolumeR, 0.0}, {kVolume, 0.5}},
                                  kVolumeAtHalf,
                                  0,
                                  kVolumeAtHalf,
                                  0},
                      RoutingCase{"SwapWithVolumes", {{kInputChannel, 1.0}, {kVolumeR, 0.0}}, 0, 1, 0.1, 0}),
    [](const ::testing::TestParamInfo<RoutingCase>& param) { return std::string(param.param.name); });

// The effect is switched on with maximum feedback and bypass is set in the same block. Even the
// first block must then be an exact copy, so bypass is applied at once, with no fourth-buffer
// delay.
TEST_F(ProcessingTest, BypassCopiesInputToOutputFromTheSameBlock)
{
    buffers.inputChanges.addChange(kOffOn, 1.0);
    buffers.inputChanges.addChange(kFeedback, 1.0);
    buffers.inputChanges.addChange(kBypassId, 1.0);
    for (int block = 1; block <= 8; ++block)
    {
        processRamp();
        for (int f = 0; f < kBlock; ++f)
        {
            ASSERT_EQ(out(0, f), in(0, f)) << "block " << block;
            ASSERT_EQ(out(1, f), in(1, f)) << "block " << block;
        }
    }
    // The core is not called while bypassed, so its refresh count starts only now: the effect
    // (switched on with the first block) is heard from the fourth processed block on.
    buffers.inputChanges.addChange(kBypassId, 0.0);
    // The first three blocks after bypass is cleared must still equal the input exactly. The
    // fourth must differ by more than 1e-3 in summed absolute error on the left channel.
    for (int block = 1; block <= 4; ++block)
    {
        processRamp();
        double difference = 0.0;
        for (int f = 0; f < kBlock; ++f)
            difference += std::fabs(out(0, f) - in(0, f));
        if (block < 4)
            EXPECT_EQ(difference, 0.0) << "block " << block << " after bypass";
        else
            EXPECT_GT(difference, 1e-3) << "block " << block << " after bypass";
    }
}

// An impulse through the flanger with the sweep depth at zero: half of it comes out at once, the
// other half after the fixed delay, 0.1 ms plus the wet delay.
TEST_F(ProcessingTest, FlangerMixesHalfDryWithHalfDelayed)
{
    buffers.inputChanges.addChange(kOffOn, 1.0);
    buffers.inputChanges.addChange(kDepth, 0.0);
    buffers.inputChanges.addChange(kDepthR, 0.0);
    // 5.0 ms plus the fixed 0.1 ms is 5.1 ms, and 5.1 * 48 = 244.8 samples.
    buffers.inputChanges.addChange(kWetDelay, 1.0);  // 5.0 ms -> 5.1 ms = 244.8 samples at 48 kHz
    // 2.5 ms plus 0.1 ms is 2.6 ms, and 2.6 * 48 = 124.8 samples.
    buffers.inputChanges.addChange(kWetDelayR, 0.5); // 2.5 ms -> 2.6 ms = 124.8 samples
    // Four silent blocks let the settings reach the core at the fourth buffer while the delay line
    // holds only zeros, so the impulse is the only signal.
    for (int block = 0; block < 4; ++block)
        processRamp(0.0f, 0.0f);

    // The settings arrived with the fourth buffer; now the impulse.
    std::vector<float> left, right;
    // The six collected blocks must together span more than 247 samples, or the window sums below
    // would read past the vectors.
    for (int block = 0; block < 6; ++block)
    {
        for (int f = 0; f < kBlock; ++f)
            buffers.input(0, 0)[f] = buffers.input(0, 1)[f] = (block == 0 && f == 0) ? 1.0f : 0.0f;
        ASSERT_EQ(buffers.process(plugin->processor(), kBlock), kResultOk);
        left.insert(left.end(), buffers.output(0, 0), buffers.output(0, 0) + kBlock);
        right.insert(right.end(), buffers.output(0, 1), buffers.output(0, 1) + kBlock);
    }
    // The sum runs over the half-open range [from, to). Starting from 0.0 makes std::accumulate
    // add in double.
    auto sum = [](const std::vector<float>& v, size_t from, size_t to)
    { return std::accumulate(v.begin() + static_cast<long>(from), v.begin() + static_cast<long>(to), 0.0); };
    EXPECT_NEAR(left[0], 0.5, 1e-6);
    // A delay of 244.8 samples falls between samples, so the delayed half may be spread over
    // neighbours. The test therefore sums samples 243 to 246 instead of checking one sample.
    EXPECT_NEAR(sum(left, 243, 247), 0.5, 1e-3) << "delayed half near 244.8 samples";
    EXPECT_NEAR(sum(left, 1, 243) + sum(left, 247, left.size()), 0.0, 1e-6) << "nothing else";
    EXPECT_NEAR(right[0], 0.5, 1e-6);
    EXPECT_NEAR(sum(right, 123, 127), 0.5, 1e-3) << "delayed half near 124.8 samples";
    EXPECT_NEAR(sum(right, 1, 123) + sum(right, 127, right.size()), 0.0, 1e-6) << "nothing else";
}

TEST_F(ProcessingTest, SweepingFlangerOnNoiseStaysBoundedAndDiffersFromInput)
{
    buffers.inputChanges.addChange(kOffOn, 1.0);
    buffers.inputChanges.addChange(kDepth, 1.0);
    buffers.inputChanges.addChange(kRate, 1.0);
    // Feedback is set to opposite extremes on each side, +90 % on the left and -90 % on the right,
    // so both signs are driven through the sweep.
    buffers.inputChanges.addChange(kFeedback, 1.0);  // +90 %
    buffers.inputChanges.addChange(kFeedbackR, 0.0); // -90 %
    uint32_t seed = 12345;
    double peak = 0.0, difference = 0.0;
    for (int block = 0; block < 1500; ++block) // two seconds: a whole 2 Hz sweep several times
    {
        for (int f = 0; f < kBlock; ++f)
            for (int c = 0; c < 2; ++c)
            {
                // A linear congruential generator with a fixed seed makes the noise the same on
                // every run, so any failure can be repeated.
                seed = seed * 1664525u + 1013904223u;
                // seed >> 8 keeps 24 bits (0 to 16777215). Dividing by 2^23 gives 0 to 2,
                // subtracting 1 gives -1 to 1, and scaling gives ±0.25.
                buffers.input(0, c)[f] = 0.25f * (static_cast<float>(seed >> 8) / 8388608.0f - 1.0f);
            }
        ASSERT_EQ(buffers.process(plugin->processor(), kBlock), kResultOk);
        // The first four blocks are skipped because the settings take effect at the fourth buffer.
        // That leaves 1496 measured blocks, the count used in the average below.
        for (int f = 0; f < kBlock && block >= 4; ++f)
            for (int c = 0; c < 2; ++c)
            {
                ASSERT_TRUE(std::isfinite(out(c, f)));
                peak = std::max(peak, static_cast<double>(std::fabs(out(c, f))));
                difference += std::fabs(out(c, f) - in(c, f));
            }
    }
    // The input never exceeds 0.25, so a peak of 4 allows for large comb resonance but still
    // catches runaway feedback.
    EXPECT_LT(peak, 4.0) << "feedback below 1 keeps the comb bounded";
    // The mean absolute difference per sample value, over 1496 * kBlock * 2 values, must exceed
    // 0.01.
    EXPECT_GT(difference / (1496.0 * kBlock * 2), 0.01) << "the effect audibly changes the signal";
}

// The test builds its own instance because the mono input must be arranged before setup and
// activate. The buffers are prepared afterwards, and the channel counts checked below confirm they
// follow that arrangement.
TEST(MonoInput, FeedsBothSidesOfAStereoOutput)
{
    auto plugin = Bundle::newInstance();
    ASSERT_TRUE(plugin);
    SpeakerArrangement input = SpeakerArr::kMono, output = SpeakerArr::kStereo;
    ASSERT_EQ(plugin->processor()->setBusArrangements(&input, 1, &output, 1), kResultOk);
    ASSERT_EQ(plugin->setup(44100.0, 32), kResultOk);
    plugin->activate();
    HostProcessData buffers;
    buffers.prepare(plugin->component(), plugin->processor(), 32, 44100.0);
    ASSERT_EQ(buffers.inputChannelCount(0), 1);
    ASSERT_EQ(buffers.outputChannelCount(0), 2);
    for (int block = 0; block < 5; ++block)
    {
        for (int f = 0; f < 32; ++f)
            buffers.input(0, 0)[f] = 0.3f * std::sin(0.05f * static_cast<float>(block * 32 + f));
        ASSERT_EQ(buffers.process(plugin->processor(), 32), kResultOk);
        for (int f = 0; f < 32; ++f)
        {
            ASSERT_EQ(buffers.output(0, 0)[f], buffers.input(0, 0)[f]);
            ASSERT_EQ(buffers.output(0, 1)[f], buffers.input(0, 0)[f]);
        }
    }
}

// Every output channel is written in every arrangement a host may choose, bypassed or not: stale
// host data never reaches the output. Stereo to mono plays the left side; a bypassed mono input
// feeds both sides of a stereo output.
TEST(Arrangements, EveryOutputChannelGetsTheExpectedSignal)
{
    // Each case gives the bus arrangements, the bypass state and, for each output channel, the
    // input channel it must reproduce exactly.
    const struct
    {
        const char* name;
        SpeakerArrangement in, out;
        bool bypassed;
        std::vector<int> source; // the input channel each output channel carries
    } cases[] = {
        {"stereo to mono", SpeakerArr::kStereo, SpeakerArr::kMono, false, {0}},
        {"stereo to mono, bypassed", SpeakerArr::kStereo, SpeakerArr::kMono, true, {0}},
        {"mono to stereo", SpeakerArr::kMono, SpeakerArr::kStereo, false, {0, 0}},
        {"mono to stereo, bypassed", SpeakerArr::kMono, SpeakerArr::kStereo, true, {0, 0}},
        {"stereo to stereo, bypassed", SpeakerArr::kStereo, SpeakerArr::kStereo, true, {0, 1}},
    };
    constexpr int32 kFrames = 32;
    for (const auto& c : cases)
    {
        auto plugin = Bundle::newInstance();
        ASSERT_TRUE(plugin);
        SpeakerArrangement input = c.in, output = c.out;
        ASSERT_EQ(plugin->processor()->setBusArrangements(&input, 1, &output, 1), kResultOk) << c.name;
        ASSERT_EQ(plugin->setup(48000.0, kFrames), kResultOk);
        plugin->activate();
        HostProcessData buffers;
        buffers.prepare(plugin->component(), plugin->processor(), kFrames, 48000.0);
        ASSERT_EQ(buffers.outputChannelCount(0), static_cast<int32>(c.source.size())) << c.name;
        // The bypass is written explicitly in every case, 0.0 included, so each case sets the flag
        // itself.
        buffers.inputChanges.addChange(kBypassId, c.bypassed ? 1.0 : 0.0);
        // Four blocks are processed, so the last one is the fourth buffer, where settings take
        // effect.
        for (int block = 0; block < 4; ++block)
        {
            for (int32 ch = 0; ch < buffers.inputChannelCount(0); ++ch)
                for (int32 f = 0; f < kFrames; ++f)
                    buffers.input(0, ch)[f] = (ch == 0 ? 0.3f : -0.6f) * static_cast<float>(f + 1) / kFrames;
            for (int32 ch = 0; ch < buffers.outputChannelCount(0); ++ch)
                std::fill(buffers.output(0, ch), buffers.output(0, ch) + kFrames, 7.0f); // stale host data
            ASSERT_EQ(buffers.process(plugin->processor(), kFrames), kResultOk) << c.name;
            for (size_t ch = 0; ch < c.source.size(); ++ch)
                for (int32 f = 0; f < kFrames; ++f)
                    ASSERT_EQ(buffers.output(0, static_cast<int32>(ch))[f], buffers.input(0, c.source[ch])[f])
                        << c.name << ", channel " << ch << ", frame " << f;
        }
    }
}
