/*
 * Turns a control port's plain value into the 0..1 position the parameter's taper gives it, then
 * lets the parameter map that position back, so the stored value carries the roundings of a
 * position-driven setting.
 */
#include "portvalue.h"

#include "pluginparameter.h"
#include "tapercurves.h"

#include <algorithm>
#include <cmath>

namespace PortValue
{

double hostPosition(const PluginParameter& parameter, double plain)
{
    const double low = parameter.rangeLow;
    const double high = parameter.rangeHigh;
    const Taper taper = parameter.kind == ValueKind::List ? Taper::Linear : parameter.taper;
    double position = 0.0;
    switch (taper)
    {
    case Taper::VoltOctave:
        position = voltOctavePosition(plain, low, high);
        break;
    case Taper::Log:
    case Taper::AntiLog:
    {
        // Log and AntiLog positions go through float, so both the fraction and the result are
        // rounded to 32 bits.
        const auto fraction = static_cast<float>((plain - low) / (high - low));
        position = static_cast<float>(taper == Taper::Log ? logTaperInverse(fraction)
                                                          : antiLogTaperInverse(fraction));
        break;
    }
    case Taper::Linear:
        position = (plain - low) / (high - low);
        break;
    }
    // NaN, for example from 0/0 on an empty range, gives 0; a linear position of 1.5 is clamped to
    // 1.
    if (std::isnan(position))
        return 0.0;
    return std::clamp(position, 0.0, 1.0);
}

double toParameterValue(const PluginParameter& parameter, double plain)
{
    return parameter.plainFromNormalized(hostPosition(parameter, plain), true);
}

} // namespace PortValue
