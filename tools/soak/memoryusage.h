#pragma once
// What the process holds: heap bytes in use (the allocator's own count, exact enough to see a leak of
// a few bytes per cycle) and the resident set (what the system sees). Measured with glibc only.

#include <cstdint>

struct MemoryUsage
{
    int64_t heapBytes = 0;
    int64_t residentKiB = 0;

    static MemoryUsage now();
};
