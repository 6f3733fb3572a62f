#include "latestvaluering.h"
#include <atomic>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

namespace
{

TEST(LatestValueRing, CapacityIsAPowerOfTwoAtLeastTheOneAskedFor)
{
    const std::pair<size_t, size_t> cases[] = {{0, 2}, {1, 2}, {2, 2}, {3, 4}, {512, 512}, {513, 1024}};
    for (const auto& [asked, made] : cases)
        EXPECT_EQ(LatestValueRing(asked).capacity(), made) << asked;
}

// Pushed n values into a ring of four, then drained: the newest four in order, the rest counted.
TEST(LatestValueRing, KeepsTheNewestValuesInOrderAndCountsTheRest)
{
    struct Case
    {
        int pushed;
        std::vector<double> taken;
        uint64_t dropped;
    };
    const Case cases[] = {
        {0, {}, 0}, {3, {1, 2, 3}, 0}, {4, {1, 2, 3, 4}, 0}, {5, {2, 3, 4, 5}, 1}, {10, {7, 8, 9, 10}, 6}};
    for (const auto& c : cases)
    {
        LatestValueRing ring(4);
        for (int i = 1; i <= c.pushed; ++i)
            ring.push(i);
        std::vector<double> taken;
        double value = -1;
        while (ring.pop(value))
            taken.push_back(value);
        EXPECT_EQ(taken, c.taken) << c.pushed;
        EXPECT_EQ(ring.droppedCount(), c.dropped) << c.pushed;
        // Empty again, and usable again.
        EXPECT_FALSE(ring.pop(value));
        ring.push(99);
        ASSERT_TRUE(ring.pop(value));
        EXPECT_EQ(value, 99);
    }
}

// One producer racing one consumer: what arrives keeps its order, ends with the newest value, and
// what does not arrive is counted as dropped.
TEST(LatestValueRing, OneProducerAndOneConsumerThread)
{
    LatestValueRing ring(16);
    constexpr int kCount = 200000;
    std::atomic<bool> done{false};
    std::thread producer(
        [&]
        {
            for (int i = 1; i <= kCount; ++i)
                ring.push(i);
            done = true;
        });
    uint64_t received = 0;
    double last = 0;
    double value = 0;
    bool ordered = true;
    auto take = [&]
    {
        while (ring.pop(value))
        {
            ordered = ordered && value > last;
            last = value;
            ++received;
        }
    };
    while (!done)
        take();
    producer.join();
    take();
    EXPECT_TRUE(ordered);
    EXPECT_EQ(last, kCount);
    EXPECT_EQ(received + ring.droppedCount(), static_cast<uint64_t>(kCount));
}

} // namespace
