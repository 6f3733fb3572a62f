#include "memoryusage.h"

#if defined(__GLIBC__)
#include <fstream>
#include <malloc.h>
#include <unistd.h>
#endif

MemoryUsage MemoryUsage::now()
{
    MemoryUsage usage;
#if defined(__GLIBC__)
    const struct mallinfo2 info = mallinfo2();
    usage.heapBytes = static_cast<int64_t>(info.uordblks + info.hblkhd);
    std::ifstream statm("/proc/self/statm");
    int64_t sizePages = 0, residentPages = 0;
    if (statm >> sizePages >> residentPages)
        usage.residentKiB = residentPages * (sysconf(_SC_PAGESIZE) / 1024);
#endif
    // Elsewhere both stay zero: the run still reports its findings, only without memory figures.
    return usage;
}
