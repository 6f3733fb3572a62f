#pragma once
// Saved settings hold doubles, the parameters floats. A finite double beyond the float range would be
// undefined to convert, so it becomes the infinity of its sign (what the hardware would give); every
// format's state reader narrows through this one rule, so a record loads to the same values in each.

#include <limits>

inline float toStoredFloat(double value)
{
    constexpr double maxFloat = std::numeric_limits<float>::max();
    if (value > maxFloat)
        return std::numeric_limits<float>::infinity();
    if (value < -maxFloat)
        return -std::numeric_limits<float>::infinity();
    return static_cast<float>(value);
}
