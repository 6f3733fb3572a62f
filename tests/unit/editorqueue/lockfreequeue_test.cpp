/*
 * Tests for LockFreeQueue, used here by one producer and one consumer. They check FIFO order and
 * emptiness, growth by a chain of blocks whose slot counts double up to 4096, reuse of drained
 * blocks instead of growing, elements that own memory, and a producer thread racing the consumer.
 * blockSlots exposes the block sizes so growth can be checked exactly; each block holds one item
 * fewer than its slot count.
 */
#include "lockfreequeue.h"
#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <vector>

namespace
{

TEST(LockFreeQueue, KeepsOrderAndReportsEmpty)
{
    LockFreeQueue<int> queue;
    int out = -1;
    EXPECT_TRUE(queue.isEmpty());
    EXPECT_FALSE(queue.tryDequeue(out));
    EXPECT_EQ(out, -1) << "a failed take leaves the target alone";
    for (int i = 0; i < 100; ++i)
        ASSERT_TRUE(queue.enqueue(i));
    EXPECT_FALSE(queue.isEmpty());
    for (int i = 0; i < 100; ++i)
    {
        ASSERT_TRUE(queue.tryDequeue(out));
        EXPECT_EQ(out, i);
    }
    EXPECT_FALSE(queue.tryDequeue(out));
    EXPECT_TRUE(queue.isEmpty());
}

TEST(LockFreeQueue, GrowsByDoublingBlocksUpTo4096Slots)
{
    LockFreeQueue<int> queue;
    EXPECT_EQ(queue.blockSlots(), std::vector<size_t>{16}) << "the power of two above 15";
    for (int i = 0; i < 15; ++i)
        queue.enqueue(i);
    EXPECT_EQ(queue.blockSlots(), std::vector<size_t>{16}) << "15 fit: one slot stays free";
    queue.enqueue(15);
    EXPECT_EQ(queue.blockSlots(), (std::vector<size_t>{16, 32}));
    for (int i = 16; i < 20000; ++i)
        queue.enqueue(i);
    // The blocks hold 15, 31, 63 and so on up to 4095 items. The first nine hold 8167 in total, so
    // three more 4095-item blocks are needed to reach 20000.
    const std::vector<size_t> expected{16, 32, 64, 128, 256, 512, 1024, 2048, 4096, 4096, 4096, 4096};
    EXPECT_EQ(queue.blockSlots(), expected);
    int out = -1;
    for (int i = 0; i < 20000; ++i)
    {
        ASSERT_TRUE(queue.tryDequeue(out));
        ASSERT_EQ(out, i);
    }
    EXPECT_FALSE(queue.tryDequeue(out));
}

TEST(LockFreeQueue, ReusesEmptiedBlocksInsteadOfGrowing)
{
    LockFreeQueue<int> queue;
    int out = 0, next = 0, expected = 0;
    // Bursts of 40 between drains need 15 + 31 slots; after that the ring is only reused.
    for (int round = 0; round < 1000; ++round)
    {
        for (int i = 0; i < 40; ++i)
            queue.enqueue(next++);
        while (queue.tryDequeue(out))
            ASSERT_EQ(out, expected++);
    }
    EXPECT_EQ(expected, next);
    // Two blocks hold 15 + 31 = 46 items, more than a burst of 40, so draining between bursts
    // keeps the block count at two.
    EXPECT_EQ(queue.blockSlots().size(), 2u);
}

TEST(LockFreeQueue, CarriesOwningElements)
{
    // A starting capacity of 1 keeps the first blocks small, so the strings cross several block
    // boundaries.
    LockFreeQueue<std::string> queue(1);
    for (int i = 0; i < 50; ++i)
        queue.enqueue(std::string(100, static_cast<char>('a' + i % 26)));
    std::string out;
    for (int i = 0; i < 50; ++i)
    {
        ASSERT_TRUE(queue.tryDequeue(out));
        EXPECT_EQ(out, std::string(100, static_cast<char>('a' + i % 26)));
    }
}

// One producer and one consumer thread; the consumer must see every value once, in order. Small
// first blocks make the threads cross block boundaries, grow and reuse the ring all the time.
void runProducerConsumer(size_t initialCapacity, int count, int burst)
{
    LockFreeQueue<int> queue(initialCapacity);
    std::thread producer(
        [&]
        {
            // burst sets how often the producer yields; 0 means it never yields.
            for (int i = 0; i < count; ++i)
            {
                queue.enqueue(i);
                if (burst > 0 && i % burst == 0)
                    std::this_thread::yield();
            }
        });
    int expected = 0;
    bool inOrder = true;
    // The consumer yields when the queue is empty. A value out of sequence clears inOrder instead
    // of stopping the loop, so all count values are still taken.
    while (expected < count)
    {
        int value = -1;
        if (queue.tryDequeue(value))
        {
            inOrder = inOrder && value == expected;
            ++expected;
        }
        else
            std::this_thread::yield();
    }
    producer.join();
    EXPECT_TRUE(inOrder);
    int extra = 0;
    // Once every value has arrived the queue must be empty, showing nothing was delivered twice.
    EXPECT_FALSE(queue.tryDequeue(extra));
}

TEST(LockFreeQueueThreads, OneProducerOneConsumer)
{
    struct Case
    {
        size_t initialCapacity;
        int count;
        int burst;
    };
    // Capacities of 1 and 15, with yields every 64 items, every 7, or never, change how often the
    // two threads meet at block boundaries.
    for (const Case& c : {Case{1, 200000, 0}, Case{15, 200000, 64}, Case{1, 100000, 7}})
    {
        SCOPED_TRACE(testing::Message() << "capacity " << c.initialCapacity << ", burst " << c.burst);
        runProducerConsumer(c.initialCapacity, c.count, c.burst);
    }
}

} // namespace
