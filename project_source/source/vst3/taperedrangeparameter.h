#pragma once
// Shared part of the host parameters that carry one of the framework's tapers: the plain range,
// the numeric text and the construction. Subclasses supply the two conversions.

#include "public.sdk/source/vst/vstparameters.h"

namespace Steinberg::Vst::Ostra
{
class TaperedRangeParameter : public Parameter
{
  public:
    // [main thread] Formats toPlain(x) with the parameter's precision; units are not appended.
    void toString(ParamValue valueNormalized, String128 string) const override;
    // [main thread] Reads a number from the text; false (value untouched) if there is none or it
    // is not finite, so a host never receives a NaN position.
    bool fromString(const TChar* string, ParamValue& valueNormalized) const override;

    // [any thread] The plain range.
    virtual ParamValue getMin() const { return minPlain; }
    virtual void setMin(ParamValue value) { minPlain = value; }
    virtual ParamValue getMax() const { return maxPlain; }
    virtual void setMax(ParamValue value) { maxPlain = value; }

  protected:
    TaperedRangeParameter(const TChar* title, ParamID tag, const TChar* units, ParamValue minPlain,
                          ParamValue maxPlain, int32 stepCount, int32 flags, UnitID unitID);
    // Called by each subclass constructor, once its own conversion is in place.
    void setDefaultPlain(ParamValue defaultPlain);

    ParamValue minPlain;
    ParamValue maxPlain;
};

// Copies at most 127 units and always terminates (parameter titles and units).
void copyParameterText(String128 destination, const TChar* source);
} // namespace Steinberg::Vst::Ostra
