#pragma once
// Read-only host parameter for values the core reports (meters): shown as a level with three
// decimals, or minus infinity when silent.

#include "public.sdk/source/vst/vstparameters.h"

namespace Steinberg::Vst::Ostra
{
class PeakParameter : public Parameter
{
  public:
    PeakParameter(int32 flags, ParamID tag, const TChar* title);

    // [main thread] "%.3f" above 0.0001, otherwise "-" followed by the infinity sign.
    void toString(ParamValue valueNormalized, String128 string) const override;
    // [main thread] Always false: the host cannot type a meter value.
    bool fromString(const TChar* string, ParamValue& valueNormalized) const override;
};
} // namespace Steinberg::Vst::Ostra
