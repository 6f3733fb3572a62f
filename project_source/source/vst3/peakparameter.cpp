/*
 * A display-only peak parameter: it is shown as a three-decimal number, or as minus infinity at or
 * below 0.0001, and it is never parsed from text.
 */
#include "peakparameter.h"

#include "hosttext.h"
#include "taperedrangeparameter.h"

#include <cstdio>

namespace Steinberg::Vst::Ostra
{
PeakParameter::PeakParameter(int32 flags, ParamID tag, const TChar* title)
{
    copyParameterText(info.title, title);
    info.stepCount = 0;
    info.flags = flags;
    info.id = tag;
    info.unitId = kRootUnitId;
    info.defaultNormalizedValue = 0.5;
    // It starts at 1.0, although its default is 0.5.
    valueNormalized = 1.0;
}

void PeakParameter::toString(ParamValue valueNormalized, String128 string) const
{
    if (valueNormalized > 0.0001)
    {
        char text[64] = {};
        // The value is rounded through float first, so 0.5 prints as 0.500.
        std::snprintf(text, sizeof(text), "%.3f", static_cast<double>(static_cast<float>(valueNormalized)));
        toHostText(text, string);
        return;
    }
    string[0] = u'-';
    string[1] = 0x221E; // infinity sign
    string[2] = 0;
}

bool PeakParameter::fromString(const TChar*, ParamValue&) const
{
    return false;
}
} // namespace Steinberg::Vst::Ostra
