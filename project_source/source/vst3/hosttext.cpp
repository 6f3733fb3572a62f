/*
 * Copies at most 127 bytes as UTF-16 units, sign-extending each byte, and always writes the
 * terminating zero.
 */
#include "hosttext.h"

namespace Steinberg::Vst::Ostra
{
void toHostText(const char* text, String128 destination)
{
    int32 i = 0;
    if (text)
        for (; i < 127 && text[i] != 0; ++i)
            destination[i] = static_cast<TChar>(static_cast<int16>(static_cast<int8>(text[i])));
    destination[i] = 0;
}
} // namespace Steinberg::Vst::Ostra
