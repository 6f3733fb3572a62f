/*
 * Evaluates the log and anti-log tapers, their inverses and a volt/octave position.
 * computeConstants runs once behind taperConstants, and each curve clamps its input before using
 * the constants, so the logarithms only ever see positions strictly inside 0..1.
 */
#include "tapercurves.h"

#include <algorithm>
#include <cmath>

namespace
{
// 1 / 2.4, written out so every build uses the same double.
constexpr double kOneOver2p4 = 0.4166666666666667;

TaperConstants computeConstants()
{
    TaperConstants c{};
    c.floor = std::pow(10.0, -2.4);
    c.k1 = 1.0 / (1.0 - c.floor);
    c.k2 = std::log10(1.0 + c.floor) * kOneOver2p4;
    c.k3 = 1.0 / (c.k2 - std::log10(c.floor) * kOneOver2p4);
    c.k4 = 1.0 / (std::log10(1.0 + c.floor) * kOneOver2p4 + 1.0);
    return c;
}
} // namespace

const TaperConstants& taperConstants()
{
    static const TaperConstants constants = computeConstants();
    return constants;
}

double logTaperForward(double x)
{
    if (!(x > 0.0))
        return 0.0;
    if (x >= 1.0)
        return 1.0;
    const TaperConstants& c = taperConstants();
    // Since log10(F) / 2.4 is -1, x = 0 would give 0 and x = 1 gives (log10(1 + F) / 2.4 + 1) * K4
    // = 1, so the curve meets the clamped ends.
    return (std::log10(x + c.floor) * kOneOver2p4 + 1.0) * c.k4;
}

double antiLogTaperForward(double x)
{
    if (!(x > 0.0))
        return 0.0;
    if (x >= 1.0)
        return 1.0;
    const TaperConstants& c = taperConstants();
    // min keeps the result at or below 1.
    return std::min(1.0, c.k2 - c.k3 * std::log10(1.0 - x + c.floor) * kOneOver2p4);
}

double logTaperInverse(double b)
{
    if (b <= 0.0)
        return 0.0;
    if (b >= 1.0)
        return 1.0;
    const TaperConstants& c = taperConstants();
    // b = 1 gives (1 - F) * K1 = 1 and b = 0 gives (F - F) * K1 = 0, matching the clamps.
    return (std::pow(10.0, 2.4 * (b - 1.0)) - c.floor) * c.k1;
}

double antiLogTaperInverse(double b)
{
    if (b <= 0.0)
        return 0.0;
    if (b >= 1.0)
        return 1.0;
    const TaperConstants& c = taperConstants();
    return (1.0 - std::pow(10.0, -2.4 * b)) * c.k1;
}

double voltOctavePosition(double plain, double low, double high)
{
    const double octaves = std::log2(high / low);
    // Example: 440 on 220..880 spans 2 octaves and sits 1 octave above low, giving 0.5.
    const float position = static_cast<float>(std::log2(static_cast<float>(plain) / low) / octaves);
    if (std::isnan(position) || position < 0.0f)
        return 0.0;
    return position > 1.0f ? 1.0 : static_cast<double>(position);
}
