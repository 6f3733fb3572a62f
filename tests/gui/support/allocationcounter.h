#pragma once
// Counts the C++ allocations a test program makes between start and stop. The program that links
// allocationcounter.cpp has its global operator new replaced, so only one counter exists per program.

namespace AllocationCounter
{

// Counts from zero from now on.
void start();
// Stops counting and returns how many allocations were made since start().
long stop();

} // namespace AllocationCounter
