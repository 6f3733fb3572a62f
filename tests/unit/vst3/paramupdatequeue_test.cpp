// Sample-accurate automation: which offsets of a block get a value, and which value.

#include "vstparamupdatequeue.h"

#include "hostparamvaluequeue.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

using namespace Steinberg;
using namespace Steinberg::Vst;
using namespace Steinberg::Vst::Ostra;

namespace
{
// Every value the queue hands out over one block, by offset.
std::map<int32_t, double> valuesOfBlock(VSTParamUpdateQueue& queue, int32_t blockSize)
{
    // Calls nextValue once per offset from 0 to blockSize - 1 and keeps only the values reported
    // as new, so the map's keys show which offsets got a value.
    std::map<int32_t, double> values;
    for (int32_t offset = 0; offset < blockSize; ++offset)
    {
        double value = -1.0;
        if (queue.nextValue(value))
            values[offset] = value;
    }
    return values;
}

HostParamValueQueue hostQueue(std::initializer_list<std::pair<int32, double>> points)
{
    // Every helper queue belongs to parameter id 3. The index that addPoint writes back is reused
    // and ignored.
    HostParamValueQueue queue(3);
    int32 index = 0;
    for (const auto& point : points)
        queue.addPoint(point.first, point.second, index);
    return queue;
}
} // namespace

TEST(VSTParamUpdateQueue, OnePointGivesAFlatSegmentAndNoValue)
{
    int32_t granularity = 1;
    VSTParamUpdateQueue queue;
    auto points = hostQueue({{0, 0.7}});
    // One point defines no ramp, so no offset reports a value, but the queue still reports the
    // host queue's parameter id.
    queue.armForBlock(&points, 64, granularity);
    EXPECT_TRUE(valuesOfBlock(queue, 64).empty());
    EXPECT_EQ(queue.parameterIdOfQueue(), 3u);
}

TEST(VSTParamUpdateQueue, RampGivesAValuePerOffsetOrPerGranule)
{
    const struct
    {
        int32_t granularity;
        std::vector<int32_t> offsets;
    } cases[] = {
        {1, {}}, // every offset 1..63, filled below
        {16, {16, 32, 48, 63}},
        {0, {63}}, // only segment ends
    };
    for (const auto& test : cases)
    {
        int32_t granularity = test.granularity;
        VSTParamUpdateQueue queue;
        // A ramp from 0 at offset 0 to 1 at offset 63 gives t/63 at offset t. Granularity 1
        // reports offsets 1..63 (offset 0 is the starting value), 16 reports its multiples plus
        // the segment end 63, and 0 reports only the end.
        auto points = hostQueue({{0, 0.0}, {63, 1.0}});
        queue.armForBlock(&points, 64, granularity);
        const auto values = valuesOfBlock(queue, 64);

        std::vector<int32_t> expected = test.offsets;
        if (expected.empty())
            for (int32_t t = 1; t < 64; ++t)
                expected.push_back(t);
        ASSERT_EQ(values.size(), expected.size()) << "granularity " << test.granularity;
        for (int32_t t : expected)
        {
            ASSERT_EQ(values.count(t), 1u) << "granularity " << test.granularity << " offset " << t;
            EXPECT_NEAR(values.at(t), t / 63.0, 1e-9)
                << "granularity " << test.granularity << " offset " << t;
        }
    }
}

TEST(VSTParamUpdateQueue, ValueAtOffsetJumpsAndNextValueContinues)
{
    int32_t granularity = 1;
    VSTParamUpdateQueue queue;
    auto points = hostQueue({{0, 0.0}, {63, 1.0}});
    queue.armForBlock(&points, 64, granularity);
    double value = 0.0;
    // Offset 0 holds the starting value, so nothing new is reported there. A jump to 30 reports
    // 30/63 and leaves the queue positioned at 30.
    EXPECT_FALSE(queue.valueAtOffset(0, 0.0, value)) << "offset 0 repeats the last value";
    EXPECT_TRUE(queue.valueAtOffset(30, 0.0, value));
    EXPECT_NEAR(value, 30 / 63.0, 1e-9);
    // The first nextValue after the jump lands on offset 30, which was already reported, so it
    // returns false. The next call moves on to 31/63.
    EXPECT_FALSE(queue.nextValue(value)) << "nextValue continues at that offset: no new value there";
    EXPECT_TRUE(queue.nextValue(value));
    EXPECT_NEAR(value, 31 / 63.0, 1e-9);
}

// The component's spacing is the one of the block the queue is armed for.
TEST(VSTParamUpdateQueue, EachBlockUsesTheGranularityItIsArmedWith)
{
    VSTParamUpdateQueue queue;
    auto points = hostQueue({{0, 0.0}, {63, 1.0}});
    queue.armForBlock(&points, 64, 1);
    EXPECT_EQ(valuesOfBlock(queue, 64).size(), 63u);
    auto again = hostQueue({{0, 1.0}, {63, 0.0}});
    // Rearming resets the spacing: the same kind of ramp at granularity 32 reports only offset 32
    // and the end at 63.
    queue.armForBlock(&again, 64, 32);
    const auto values = valuesOfBlock(queue, 64);
    for (int32_t offset = 1; offset < 63; ++offset)
        EXPECT_EQ(values.count(offset), offset == 32 ? 1u : 0u) << "offset " << offset;
    EXPECT_EQ(values.count(63), 1u);
}

TEST(VSTParamUpdateQueue, PointsAtOneOffsetNeverGiveANonFiniteValue)
{
    int32_t granularity = 1;
    VSTParamUpdateQueue queue;
    // The host queue keeps one point per offset, so build the degenerate case across blocks: a
    // second block whose only point sits where the last segment ended makes a zero-length segment.
    auto first = hostQueue({{0, 0.0}, {10, 0.5}});
    queue.armForBlock(&first, 64, granularity);
    valuesOfBlock(queue, 64);
    auto second = hostQueue({{10, 0.9}});
    // The new segment runs from offset 10 to offset 10, so a slope taken over its length would
    // divide by zero. Every value reported must stay finite.
    queue.armForBlock(&second, 64, granularity);
    for (int32_t offset = 0; offset < 64; ++offset)
    {
        double value = 0.0;
        if (queue.nextValue(value))
        {
            EXPECT_TRUE(std::isfinite(value)) << "offset " << offset;
        }
    }
}

TEST(VSTParamUpdateQueue, WithoutAHostQueueNothingHappens)
{
    int32_t granularity = 1;
    VSTParamUpdateQueue queue;
    // A null host queue leaves no parameter id, and any value the queue still reports must be
    // finite.
    queue.armForBlock(nullptr, 64, granularity);
    EXPECT_EQ(queue.parameterIdOfQueue(), kNoParamId);
    double value = 0.0;
    for (int32_t offset = 0; offset < 64; ++offset)
        EXPECT_FALSE(queue.nextValue(value) && !std::isfinite(value));
}
