#include "typedvalue.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <sstream>

namespace VSTGUI
{
TypedValue parseTypedValue(const std::string& text)
{
    float leading = 0.0f;
    std::istringstream stream(text);
    if (!(stream >> leading))
        leading = 0.0f;
    if (leading == 0.0f && (text.empty() || text[0] != '0'))
        return {};

    // The stream settles whether there is a number; the value itself is the C conversion of as much
    // of the text as forms one. Out of range means the text is refused, not a clamped infinity.
    errno = 0;
    char* end = nullptr;
    const float value = std::strtof(text.c_str(), &end);
    if (end == text.c_str() || errno == ERANGE || !std::isfinite(value))
        return {};
    return {true, value};
}
} // namespace VSTGUI
