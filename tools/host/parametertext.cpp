#include "parametertext.h"

#include "textconvert.h"

#include <cmath>
#include <cstdlib>

using namespace Steinberg;
using namespace Steinberg::Vst;

bool splitAssignment(const std::string& text, std::string& title, std::string& value)
{
    const auto equals = text.find('=');
    if (equals == std::string::npos || equals == 0)
        return false;
    title = text.substr(0, equals);
    value = text.substr(equals + 1);
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    return true;
}

namespace
{
bool parseNumber(const std::string& text, double& number)
{
    if (text.empty())
        return false;
    const char* begin = text.c_str();
    char* end = nullptr;
    number = std::strtod(begin, &end);
    return end != begin && *end == 0 && std::isfinite(number);
}

bool fromPluginText(IEditController* controller, ParamID id, const std::string& value, ParamValue& normalized)
{
    std::u16string text = fromUtf8(value);
    String128 buffer = {};
    const size_t length = text.size() < 127 ? text.size() : 127;
    for (size_t i = 0; i < length; ++i)
        buffer[i] = static_cast<TChar>(text[i]);
    return controller->getParamValueByString(id, buffer, normalized) == kResultOk;
}
} // namespace

bool normalizedFromText(IEditController* controller, const ParameterInfo& info, const std::string& value,
                        ParamValue& normalized, std::string& error)
{
    const bool isList = (info.flags & ParameterInfo::kIsList) != 0;
    double plain = 0.0;
    bool found = false;
    if (isList && fromPluginText(controller, info.id, value, normalized))
        found = true;
    else if (parseNumber(value, plain))
    {
        normalized = controller->plainParamToNormalized(info.id, plain);
        found = true;
    }
    else if (fromPluginText(controller, info.id, value, normalized))
        found = true;

    if (!found || std::isnan(normalized))
    {
        error = "\"" + value + "\" is no value of " + toUtf8(info.title);
        return false;
    }
    normalized = normalized < 0.0 ? 0.0 : (normalized > 1.0 ? 1.0 : normalized);
    return true;
}
