#include "voltoctaveparameter.h"

#include "tapercurves.h"

#include <cmath>

namespace Steinberg::Vst::Ostra
{
VoltOctaveParameter::VoltOctaveParameter(const TChar* title, ParamID tag, const TChar* units,
                                         ParamValue minPlain, ParamValue maxPlain,
                                         ParamValue defaultValuePlain, int32 stepCount, int32 flags,
                                         UnitID unitID)
    : TaperedRangeParameter(title, tag, units, minPlain, maxPlain, stepCount, flags, unitID)
{
    setDefaultPlain(defaultValuePlain);
}

// The intermediate roundings to 32-bit floats match the core's parameter object, so the host
// and the core agree on every plain value.
ParamValue VoltOctaveParameter::toPlain(ParamValue valueNormalized) const
{
    const double octaves = std::log2(maxPlain / minPlain);
    const float swept =
        static_cast<float>(minPlain * std::pow(2.0, static_cast<float>(valueNormalized) * octaves));
    const float span = static_cast<float>(maxPlain - minPlain);
    const float fraction = static_cast<float>((swept - minPlain) / span);
    return minPlain + (maxPlain - minPlain) * fraction;
}

ParamValue VoltOctaveParameter::toNormalized(ParamValue plainValue) const
{
    return voltOctavePosition(plainValue, minPlain, maxPlain);
}
} // namespace Steinberg::Vst::Ostra
