#pragma once
// A fixed ring of the newest values for exactly one producer thread (the plug-in side, possibly the
// audio thread) and one consumer thread (the editor's), without locks and without allocating after
// construction. A consumer that falls behind by the whole capacity loses the oldest values: the
// newest always win, and every value lost that way is counted.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>

class LatestValueRing
{
  public:
    // Holds the next power of two at or above `capacity` values (at least 2).
    explicit LatestValueRing(size_t capacity)
    {
        size_t slots = 2;
        while (slots < capacity)
            slots *= 2;
        count = slots;
        values = std::make_unique<std::atomic<double>[]>(slots);
    }
    LatestValueRing(const LatestValueRing&) = delete;
    LatestValueRing& operator=(const LatestValueRing&) = delete;

    size_t capacity() const { return count; }

    // [producer thread] Never blocks, never fails: a full ring overwrites its oldest value.
    void push(double value) noexcept
    {
        const uint64_t index = written.load(std::memory_order_relaxed);
        // Announce the slot before overwriting it, so a consumer reading it can tell.
        claimed.store(index + 1, std::memory_order_relaxed);
        std::atomic_thread_fence(std::memory_order_release);
        values[index & (count - 1)].store(value, std::memory_order_relaxed);
        written.store(index + 1, std::memory_order_release);
    }

    // [consumer thread] The oldest value still held; false when nothing new is there.
    bool pop(double& value) noexcept
    {
        for (;;)
        {
            const uint64_t end = written.load(std::memory_order_acquire);
            if (readIndex == end)
                return false;
            skipOverwritten(end);
            value = values[readIndex & (count - 1)].load(std::memory_order_relaxed);
            std::atomic_thread_fence(std::memory_order_acquire);
            // The producer may have come round to this slot while it was read: read again, newer.
            if (claimed.load(std::memory_order_relaxed) - readIndex > count)
                continue;
            ++readIndex;
            return true;
        }
    }

    // [any thread] Values overwritten before the consumer took them, counted as it takes.
    uint64_t droppedCount() const { return dropped.load(std::memory_order_relaxed); }

  private:
    void skipOverwritten(uint64_t end) noexcept
    {
        const uint64_t newestKept = claimed.load(std::memory_order_relaxed);
        const uint64_t limit = (newestKept > end ? newestKept : end);
        if (limit - readIndex <= count)
            return;
        const uint64_t oldest = limit - count;
        dropped.fetch_add(oldest - readIndex, std::memory_order_relaxed);
        readIndex = oldest;
    }

    size_t count = 0;
    std::unique_ptr<std::atomic<double>[]> values;
    std::atomic<uint64_t> written{0}; // values completely written (producer only)
    std::atomic<uint64_t> claimed{0}; // values whose slot the producer has begun to write
    uint64_t readIndex = 0;           // consumer only
    std::atomic<uint64_t> dropped{0};
};
