/*
 * Builds one cycle of a sine and a triangle table, then a combined read buffer in which each table
 * is followed by a copy of its entry 0, so interpolating at the last entry reads its neighbour
 * without wrapping. The frequency becomes a phase step measured in table entries per sample, and
 * any phase set from outside is brought into 0 up to tableSize.
 */
#include "lfooscillator.h"

#include <cmath>
#include <cstddef>

LfoOscillator::LfoOscillator(int32_t size, int32_t rate, double hz)
    : tableSize(size), sineTable(static_cast<std::size_t>(size > 0 ? size : 0)),
      triangleTable(static_cast<std::size_t>(size > 0 ? size : 0)), cycleLength(static_cast<double>(size)),
      sampleRate(rate), frequency(hz)
{
    const double twoPi = 6.283185307179586;
    const int32_t q = tableSize / 4;
    const int32_t h = tableSize / 2;
    // The triangle rises from 0 to 1 over the first quarter, falls to -1 across the middle half
    // and climbs back to 0 in the last quarter; with tableSize 8 (q 2, t 6), entry 4 is 1 + 2 *
    // -0.5 = 0 and entry 6 is -1.
    const int32_t t = 3 * tableSize / 4;
    const double invQ = 1.0 / static_cast<double>(q);
    const double minusTwoOverH = -2.0 / static_cast<double>(h);
    for (int32_t i = 0; i < tableSize; ++i)
    {
        sineTable[static_cast<std::size_t>(i)] = std::sin((static_cast<double>(i) / tableSize) * twoPi);
        double tri;
        if (i < q)
            tri = static_cast<double>(i) * invQ;
        else if (i < t)
            tri = 1.0 + static_cast<double>(i - q) * minusTwoOverH;
        else
            tri = static_cast<double>(i - t) * invQ - 1.0;
        triangleTable[static_cast<std::size_t>(i)] = tri;
    }
    const std::size_t n = sineTable.size();
    // Two blocks of n + 1 entries, sine at 0 and triangle at n + 1, matching the tableOffset that
    // setWaveform picks.
    readTables.assign(2 * (n + 1), 0.0);
    for (std::size_t i = 0; i <= n; ++i)
    {
        readTables[i] = n > 0 ? sineTable[i % n] : 0.0;
        readTables[n + 1 + i] = n > 0 ? triangleTable[i % n] : 0.0;
    }
    setFrequency(hz);
}

void LfoOscillator::setFrequency(double hz)
{
    frequency = hz;
    // For example, a 1024-entry table at 1 Hz and 48000 Hz advances about 0.0213 entries per
    // sample.
    increment = static_cast<double>(tableSize) * frequency / static_cast<double>(sampleRate);
}

void LfoOscillator::setPhase(double value)
{
    phase = value;
    wrapFar();
}

void LfoOscillator::wrapFar()
{
    phase = wrapPhase(phase, static_cast<double>(tableSize));
}

double LfoOscillator::wrapPhase(double value, double n)
{
    if (!std::isfinite(value))
        value = 0.0;
    // fmod keeps the sign of value, so -1 with n 8 gives -1, which becomes 7.
    value = std::fmod(value, n);
    if (value < 0.0)
        value += n;
    // A tiny negative remainder plus n can round to exactly n, which would index past the table.
    if (!(value < n))
        value = 0.0;
    return value;
}
