#pragma once
// Host parameter whose taper is a pair of the framework's curves: forward from a normalised position
// to a fraction of the plain range, inverse back. LogParameter and AntiLogParameter are this class
// with their curve pair.

#include "taperedrangeparameter.h"

namespace Steinberg::Vst::Ostra
{
struct TaperCurvePair
{
    double (*forward)(double position); // normalised position -> fraction of the range
    double (*inverse)(double fraction); // fraction of the range -> normalised position
};

class CurveTaperParameter : public TaperedRangeParameter
{
  public:
    // [any thread] Plain value of a normalised position through the forward curve.
    ParamValue toPlain(ParamValue valueNormalized) const override;
    // [any thread] Normalised position of a plain value through the inverse curve.
    ParamValue toNormalized(ParamValue plainValue) const override;

  protected:
    CurveTaperParameter(const TaperCurvePair& curves, const TChar* title, ParamID tag, const TChar* units,
                        ParamValue minPlain, ParamValue maxPlain, ParamValue defaultValuePlain,
                        int32 stepCount, int32 flags, UnitID unitID);

  private:
    TaperCurvePair curves;
};
} // namespace Steinberg::Vst::Ostra
