#include "curvetaperparameter.h"

#include <cmath>

namespace Steinberg::Vst::Ostra
{
CurveTaperParameter::CurveTaperParameter(const TaperCurvePair& curves, const TChar* title, ParamID tag,
                                         const TChar* units, ParamValue minPlain, ParamValue maxPlain,
                                         ParamValue defaultValuePlain, int32 stepCount, int32 flags,
                                         UnitID unitID)
    : TaperedRangeParameter(title, tag, units, minPlain, maxPlain, stepCount, flags, unitID), curves(curves)
{
    setDefaultPlain(defaultValuePlain);
}

// Both directions round through 32-bit floats like the core's parameter object, so a value
// travels host -> core -> editor without drifting.
ParamValue CurveTaperParameter::toPlain(ParamValue valueNormalized) const
{
    const float curve = static_cast<float>(curves.forward(static_cast<float>(valueNormalized)));
    return minPlain + (maxPlain - minPlain) * curve;
}

ParamValue CurveTaperParameter::toNormalized(ParamValue plainValue) const
{
    const float fraction = static_cast<float>((plainValue - minPlain) / (maxPlain - minPlain));
    const float position = static_cast<float>(curves.inverse(fraction));
    // A NaN plain value (or an empty range) must not reach the host as a NaN position.
    return std::isnan(position) ? 0.0 : position;
}
} // namespace Steinberg::Vst::Ostra
