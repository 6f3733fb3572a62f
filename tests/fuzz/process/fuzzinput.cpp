/*
 * Turns the fuzzer's bytes into values one read at a time. u16 and u32 are built from successive
 * reads. hostValue spends one byte on the kind of value and, for ordinary values, two more.
 */
#include "fuzzinput.h"

#include <limits>

uint8_t FuzzInput::byte()
{
    // Past the end the position stays put, so every later read is 0 too.
    if (remaining == 0)
        return 0;
    --remaining;
    return *bytes++;
}

uint16_t FuzzInput::u16()
{
    return static_cast<uint16_t>(byte() | (byte() << 8));
}

uint32_t FuzzInput::u32()
{
    return static_cast<uint32_t>(u16()) | (static_cast<uint32_t>(u16()) << 16);
}

double FuzzInput::hostValue()
{
    constexpr double kOdd[] = {std::numeric_limits<double>::quiet_NaN(),
                               std::numeric_limits<double>::infinity(),
                               -std::numeric_limits<double>::infinity(),
                               -0.5,
                               1.5,
                               -1e300,
                               1e300,
                               std::numeric_limits<double>::denorm_min(),
                               -0.0,
                               1.0};
    const uint8_t kind = byte();
    // Kinds 0 to 199 give a value in 0..1: 0 gives 0.0, 65535 gives 1.0. The other 56 kinds pick
    // an odd value by the remainder: 200 gives NaN, 205 gives -1e300.
    if (kind < 200)
        return u16() / 65535.0;
    return kOdd[kind % (sizeof kOdd / sizeof kOdd[0])];
}
