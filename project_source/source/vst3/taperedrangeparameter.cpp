/*
 * Holds the shared construction and text handling of the tapered parameters. The constructor fills
 * the info the host reads. setDefaultPlain turns the plain default into both the start and default
 * position through the subclass's toNormalized. The text methods convert through toPlain and
 * toNormalized.
 */
#include "taperedrangeparameter.h"

#include "hosttext.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace Steinberg::Vst::Ostra
{
void copyParameterText(String128 destination, const TChar* source)
{
    // The index stops at 127, so the terminator lands at index 127 at the latest, the last unit of
    // a String128.
    int32 i = 0;
    if (source)
        for (; i < 127 && source[i] != 0; ++i)
            destination[i] = source[i];
    destination[i] = 0;
}

TaperedRangeParameter::TaperedRangeParameter(const TChar* title, ParamID tag, const TChar* units,
                                             ParamValue minPlain, ParamValue maxPlain, int32 stepCount,
                                             int32 flags, UnitID unitID)
    : minPlain(minPlain), maxPlain(maxPlain)
{
    copyParameterText(info.title, title);
    if (units)
        copyParameterText(info.units, units);
    info.stepCount = stepCount;
    info.flags = flags;
    info.id = tag;
    info.unitId = unitID;
}

void TaperedRangeParameter::setDefaultPlain(ParamValue defaultPlain)
{
    info.defaultNormalizedValue = valueNormalized = toNormalized(defaultPlain);
}

void TaperedRangeParameter::toString(ParamValue valueNormalized, String128 string) const
{
    char text[128] = {};
    // Precision is clamped to 0..64 before formatting: a precision of 3 and a plain value of 0.5
    // give "0.500".
    const int decimals = precision < 0 ? 0 : (precision > 64 ? 64 : precision);
    std::snprintf(text, sizeof(text), "%.*lf", decimals, toPlain(valueNormalized));
    toHostText(text, string);
}

bool TaperedRangeParameter::fromString(const TChar* string, ParamValue& valueNormalized) const
{
    if (!string)
        return false;
    std::string text;
    for (int32 i = 0; i < 127 && string[i] != 0; ++i)
        text.push_back(string[i] < 0x80 ? static_cast<char>(string[i]) : '?');
    const char* begin = text.c_str();
    char* end = nullptr;
    const double plain = std::strtod(begin, &end);
    // end == begin means strtod read no number at all.
    if (end == begin || !std::isfinite(plain))
        return false;
    valueNormalized = toNormalized(plain);
    return true;
}
} // namespace Steinberg::Vst::Ostra
