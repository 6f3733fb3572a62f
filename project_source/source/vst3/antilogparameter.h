#pragma once
// Host parameter with the framework's antiLog taper, so the host's knob positions match the
// editor's and the core's.

#include "taperedrangeparameter.h"

namespace Steinberg::Vst::Ostra
{
class AntiLogParameter : public TaperedRangeParameter
{
  public:
    AntiLogParameter(const TChar* title, ParamID tag, const TChar* units, ParamValue minPlain,
                     ParamValue maxPlain, ParamValue defaultValuePlain, int32 stepCount, int32 flags,
                     UnitID unitID);

    // [any thread] Plain value of a normalised position through the taper's forward curve.
    ParamValue toPlain(ParamValue valueNormalized) const override;
    // [any thread] Normalised position of a plain value through the taper's inverse curve.
    ParamValue toNormalized(ParamValue plainValue) const override;
};
} // namespace Steinberg::Vst::Ostra
