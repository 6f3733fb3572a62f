#include "memoryusage.h"

#include <fstream>
#include <malloc.h>
#include <unistd.h>

MemoryUsage MemoryUsage::now()
{
    MemoryUsage usage;
    const struct mallinfo2 info = mallinfo2();
    usage.heapBytes = static_cast<int64_t>(info.uordblks + info.hblkhd);
    std::ifstream statm("/proc/self/statm");
    int64_t sizePages = 0, residentPages = 0;
    if (statm >> sizePages >> residentPages)
        usage.residentKiB = residentPages * (sysconf(_SC_PAGESIZE) / 1024);
    return usage;
}
