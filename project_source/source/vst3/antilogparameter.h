#pragma once
// Host parameter with the framework's antiLog taper, so the host's knob positions match the
// editor's and the core's.

#include "curvetaperparameter.h"

namespace Steinberg::Vst::Ostra
{
class AntiLogParameter : public CurveTaperParameter
{
  public:
    AntiLogParameter(const TChar* title, ParamID tag, const TChar* units, ParamValue minPlain,
                     ParamValue maxPlain, ParamValue defaultValuePlain, int32 stepCount, int32 flags,
                     UnitID unitID);
};
} // namespace Steinberg::Vst::Ostra
