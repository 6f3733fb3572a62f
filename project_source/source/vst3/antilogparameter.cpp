/*
 * Builds a CurveTaperParameter with the antiLog forward and inverse curves; the range, the default
 * and both conversions come from that base.
 */
#include "antilogparameter.h"

#include "tapercurves.h"

namespace Steinberg::Vst::Ostra
{
AntiLogParameter::AntiLogParameter(const TChar* title, ParamID tag, const TChar* units, ParamValue minPlain,
                                   ParamValue maxPlain, ParamValue defaultValuePlain, int32 stepCount,
                                   int32 flags, UnitID unitID)
    : CurveTaperParameter({antiLogTaperForward, antiLogTaperInverse}, title, tag, units, minPlain, maxPlain,
                          defaultValuePlain, stepCount, flags, unitID)
{
}
} // namespace Steinberg::Vst::Ostra
