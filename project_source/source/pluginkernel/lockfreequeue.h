#pragma once
// An unbounded first-in first-out queue for exactly one producer thread and one consumer thread,
// without locks. Elements live in a ring of blocks; when the producer finds every block full it
// links in a new one (twice the size of the last, at most 4096 slots), and blocks are reused once
// the consumer has emptied them, so a queue that has reached its working size never allocates again.
#include <algorithm>
#include <atomic>
#include <cstddef>
#include <memory>
#include <new>
#include <utility>
#include <vector>

template <typename T> class LockFreeQueue
{
  public:
    static constexpr size_t kMaxBlockSlots = 4096;

    // The first block holds the next power of two above `initialCapacity` slots, one of which
    // stays free to tell a full block from an empty one.
    explicit LockFreeQueue(size_t initialCapacity = 15)
    {
        size_t slots = 1;
        while (slots <= initialCapacity && slots < kMaxBlockSlots)
            slots *= 2;
        Block* first = newBlock(std::max<size_t>(slots, 2));
        if (!first)
            throw std::bad_alloc();
        first->next.store(first, std::memory_order_relaxed);
        frontBlock.store(first, std::memory_order_relaxed);
        tailBlock.store(first, std::memory_order_relaxed);
        lastBlockSlots = first->slots;
    }

    ~LockFreeQueue()
    {
        Block* start = frontBlock.load(std::memory_order_relaxed);
        Block* block = start;
        do
        {
            Block* next = block->next.load(std::memory_order_relaxed);
            delete block;
            block = next;
        } while (block != start);
    }

    LockFreeQueue(const LockFreeQueue&) = delete;
    LockFreeQueue& operator=(const LockFreeQueue&) = delete;

    // [producer thread] false only when a new block was needed and memory ran out.
    bool enqueue(const T& element) { return emplace(T(element)); }
    bool enqueue(T&& element) { return emplace(std::move(element)); }

    // [consumer thread] takes the oldest element; false when the queue is empty.
    bool tryDequeue(T& element)
    {
        Block* block = frontBlock.load(std::memory_order_relaxed);
        if (takeFrom(block, element))
            return true;
        if (block == tailBlock.load(std::memory_order_acquire))
            return false;
        // The producer has moved on: anything it wrote here before moving is visible now.
        if (takeFrom(block, element))
            return true;
        Block* next = block->next.load(std::memory_order_acquire);
        frontBlock.store(next, std::memory_order_release);
        // The producer moves to a block only after writing an element into it.
        return takeFrom(next, element);
    }

    // [consumer thread] true when nothing is waiting.
    bool isEmpty() const
    {
        const Block* block = frontBlock.load(std::memory_order_relaxed);
        return block == tailBlock.load(std::memory_order_acquire) &&
               block->front.load(std::memory_order_relaxed) == block->tail.load(std::memory_order_acquire);
    }

    // Slot counts of the blocks in ring order, from the consumer's block. Only while neither
    // thread uses the queue.
    std::vector<size_t> blockSlots() const
    {
        std::vector<size_t> result;
        const Block* start = frontBlock.load(std::memory_order_relaxed);
        const Block* block = start;
        do
        {
            result.push_back(block->slots);
            block = block->next.load(std::memory_order_relaxed);
        } while (block != start);
        return result;
    }

  private:
    struct Block
    {
        explicit Block(size_t slots) : slots(slots), mask(slots - 1) {}
        const size_t slots;
        const size_t mask;
        std::unique_ptr<T[]> data;
        std::atomic<size_t> front{0}; // written by the consumer only
        std::atomic<size_t> tail{0};  // written by the producer only
        std::atomic<Block*> next{nullptr};
    };

    static Block* newBlock(size_t slots)
    {
        auto* block = new (std::nothrow) Block(slots);
        if (!block)
            return nullptr;
        block->data.reset(new (std::nothrow) T[slots]);
        if (!block->data)
        {
            delete block;
            return nullptr;
        }
        return block;
    }

    // [producer thread] puts the element into the block when it has a free slot.
    static bool putInto(Block* block, T&& element)
    {
        const size_t tail = block->tail.load(std::memory_order_relaxed);
        const size_t next = (tail + 1) & block->mask;
        if (next == block->front.load(std::memory_order_acquire))
            return false;
        block->data[tail] = std::move(element);
        block->tail.store(next, std::memory_order_release);
        return true;
    }

    // [consumer thread] takes the oldest element of the block when it has one.
    static bool takeFrom(Block* block, T& element)
    {
        const size_t front = block->front.load(std::memory_order_relaxed);
        if (front == block->tail.load(std::memory_order_acquire))
            return false;
        element = std::move(block->data[front]);
        block->front.store((front + 1) & block->mask, std::memory_order_release);
        return true;
    }

    bool emplace(T&& element)
    {
        Block* block = tailBlock.load(std::memory_order_relaxed);
        if (putInto(block, std::move(element)))
            return true;
        // Blocks between the producer's and the consumer's are empty and can be reused.
        Block* next = block->next.load(std::memory_order_relaxed);
        if (next != frontBlock.load(std::memory_order_acquire))
        {
            putInto(next, std::move(element));
            tailBlock.store(next, std::memory_order_release);
            return true;
        }
        Block* grown = newBlock(std::min(lastBlockSlots * 2, kMaxBlockSlots));
        if (!grown)
            return false;
        lastBlockSlots = grown->slots;
        putInto(grown, std::move(element));
        grown->next.store(next, std::memory_order_relaxed);
        block->next.store(grown, std::memory_order_release);
        tailBlock.store(grown, std::memory_order_release);
        return true;
    }

    std::atomic<Block*> frontBlock{nullptr}; // the consumer's block
    std::atomic<Block*> tailBlock{nullptr};  // the producer's block
    size_t lastBlockSlots = 0;               // producer only
};
