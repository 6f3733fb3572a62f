#pragma once
// The test programs' one interposer of the calls a real-time path must not make. A program that
// links it (the brindle_realtimecalls object library) has the C++ allocator replaced and, in builds
// without a sanitizer (which replaces the C allocator itself), the C allocator and the pthread
// locking and waiting calls too. Two ways to count, one per kind of test:
//  - RealtimeCalls: what one thread does in a real-time call (C and C++ heap, locks, waits);
//    builds without a sanitizer only.
//  - AllocationCounter: the C++ allocations of every thread between start and stop; every build.
#include <atomic>

namespace RealtimeCalls
{
// Set by the thread under test around each real-time call; calls of other threads never count.
extern thread_local bool watching;
extern std::atomic<long> allocatorCalls; // malloc, calloc, realloc, the aligned forms, free
extern std::atomic<long> lockCalls;      // mutex, rwlock, condition, semaphore waits and sleeps
} // namespace RealtimeCalls

namespace AllocationCounter
{
// Counts from zero from now on.
void start();
// Stops counting and returns how many C++ allocations (operator new, any thread) were made since
// start().
long stop();
} // namespace AllocationCounter
