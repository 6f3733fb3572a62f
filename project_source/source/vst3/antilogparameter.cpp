#include "antilogparameter.h"

#include "tapercurves.h"

namespace Steinberg::Vst::Ostra
{
AntiLogParameter::AntiLogParameter(const TChar* title, ParamID tag, const TChar* units, ParamValue minPlain,
                                   ParamValue maxPlain, ParamValue defaultValuePlain, int32 stepCount,
                                   int32 flags, UnitID unitID)
    : TaperedRangeParameter(title, tag, units, minPlain, maxPlain, stepCount, flags, unitID)
{
    setDefaultPlain(defaultValuePlain);
}

// Both directions round through 32-bit floats like the core's parameter object, so a value
// travels host -> core -> editor without drifting.
ParamValue AntiLogParameter::toPlain(ParamValue valueNormalized) const
{
    const float curve = static_cast<float>(antiLogTaperForward(static_cast<float>(valueNormalized)));
    return minPlain + (maxPlain - minPlain) * curve;
}

ParamValue AntiLogParameter::toNormalized(ParamValue plainValue) const
{
    const float fraction = static_cast<float>((plainValue - minPlain) / (maxPlain - minPlain));
    return static_cast<float>(antiLogTaperInverse(fraction));
}
} // namespace Steinberg::Vst::Ostra
