#pragma once
// Host parameter with the framework's volt/octave taper: equal knob travel per octave of the
// plain value (rates and gains whose range spans decades).

#include "taperedrangeparameter.h"

namespace Steinberg::Vst::Ostra
{
class VoltOctaveParameter : public TaperedRangeParameter
{
  public:
    VoltOctaveParameter(const TChar* title, ParamID tag, const TChar* units, ParamValue minPlain,
                        ParamValue maxPlain, ParamValue defaultValuePlain, int32 stepCount, int32 flags,
                        UnitID unitID);

    // [any thread] minPlain * (maxPlain / minPlain)^x; not clamped.
    ParamValue toPlain(ParamValue valueNormalized) const override;
    // [any thread] The inverse, clamped to 0..1.
    ParamValue toNormalized(ParamValue plainValue) const override;
};
} // namespace Steinberg::Vst::Ostra
