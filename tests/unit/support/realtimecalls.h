#pragma once
// What a thread does in a real-time call: a test program that links realtimecalls.cpp has the heap
// (C and C++) and the pthread locking and waiting calls replaced, and every such call a thread makes
// while its `watching` flag is set counts here. Not in sanitizer builds (they replace the allocator
// themselves).
#include <atomic>

namespace RealtimeCalls
{
// Set by the thread under test around each real-time call; calls of other threads never count.
extern thread_local bool watching;
extern std::atomic<long> allocatorCalls; // malloc, calloc, realloc, the aligned forms, free
extern std::atomic<long> lockCalls;      // mutex, rwlock, condition, semaphore waits and sleeps
} // namespace RealtimeCalls
