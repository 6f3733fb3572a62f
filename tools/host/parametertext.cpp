/*
 * Converts user-typed parameter values to normalised values and renders a controller's parameters
 * as text, using the controller's own string and plain-value conversions. normalizedFromText tries
 * list entry texts, plain numbers and the plug-in's text parser in turn. describeParameters uses
 * describeRange and splitNumber to merge numbered runs of parameters into one line.
 */
#include "parametertext.h"

#include "textconvert.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>

using namespace Steinberg;
using namespace Steinberg::Vst;

bool splitAssignment(const std::string& text, std::string& title, std::string& value)
{
    const auto equals = text.find('=');
    // An "=" at the start would mean an empty title and is refused; the first "=" splits, so the
    // value itself may contain "=".
    if (equals == std::string::npos || equals == 0)
        return false;
    title = text.substr(0, equals);
    value = text.substr(equals + 1);
    // Quotes are removed only when the same mark opens and closes, so Mode="Left Right" yields
    // Left Right, while a lone quote character stays.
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
    // The whole text must be consumed, so "0.5dB" fails; infinities and NaN are refused too.
    return end != begin && *end == 0 && std::isfinite(number);
}

bool fromPluginText(IEditController* controller, ParamID id, const std::string& value, ParamValue& normalized)
{
    std::u16string text = fromUtf8(value);
    String128 buffer = {};
    // At most 127 code units are copied, leaving the zero-initialised last element of the 128-unit
    // buffer as the terminator; longer text is cut.
    const size_t length = text.size() < 127 ? text.size() : 127;
    for (size_t i = 0; i < length; ++i)
        buffer[i] = static_cast<TChar>(text[i]);
    return controller->getParamValueByString(id, buffer, normalized) == kResultOk;
}
} // namespace

// A list entry named in any letter case.
bool fromEntryIgnoringCase(IEditController* controller, const ParameterInfo& info, const std::string& value,
                           ParamValue& normalized);

bool normalizedFromText(IEditController* controller, const ParameterInfo& info, const std::string& value,
                        ParamValue& normalized, std::string& error)
{
    const bool isList = (info.flags & ParameterInfo::kIsList) != 0;
    double plain = 0.0;
    bool found = false;
    // A list parameter tries entry texts before numbers, so "2" first goes to the plug-in as text
    // and only then counts as a plain value; other parameters try the number first and the
    // plug-in's text last.
    if (isList && (fromPluginText(controller, info.id, value, normalized) ||
                   fromEntryIgnoringCase(controller, info, value, normalized)))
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
    // Clamps what the plug-in returned, so a plain value that maps to 1.3 ends as 1.0.
    normalized = normalized < 0.0 ? 0.0 : (normalized > 1.0 ? 1.0 : normalized);
    return true;
}

namespace
{
std::string lowered(std::string text)
{
    // Lowers byte by byte through the C library, so the bytes of multibyte UTF-8 letters are
    // compared as they are.
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

ParamValue listValue(const ParameterInfo& info, int32 step)
{
    // Step 2 of a stepCount of 3 gives 2/3; a stepCount of 0 gives 0.0 for every step.
    return info.stepCount > 0 ? static_cast<double>(step) / info.stepCount : 0.0;
}

std::string valueText(IEditController* controller, ParamID id, ParamValue normalized)
{
    String128 text = {};
    if (controller->getParamStringByValue(id, normalized, text) != kResultOk)
        return "?";
    return toUtf8(text);
}

// "midiCC_12" → ("midiCC_", 12); a title without trailing digits → (title, -1).
std::pair<std::string, long> splitNumber(const std::string& title)
{
    size_t digits = title.size();
    while (digits > 0 && std::isdigit(static_cast<unsigned char>(title[digits - 1])))
        --digits;
    // More than six trailing digits count as no number, which keeps strtol far from overflow; an
    // all-digit title gives an empty stem.
    if (digits == title.size() || title.size() - digits > 6)
        return {title, -1};
    return {title.substr(0, digits), std::strtol(title.c_str() + digits, nullptr, 10)};
}
} // namespace

bool fromEntryIgnoringCase(IEditController* controller, const ParameterInfo& info, const std::string& value,
                           ParamValue& normalized)
{
    const std::string wanted = lowered(value);
    // Checks steps 0 to stepCount but never more than the first 64, so entries beyond that can be
    // matched only by the plug-in's own parser.
    for (int32 step = 0; step <= info.stepCount && step < 64; ++step)
    {
        if (lowered(valueText(controller, info.id, listValue(info, step))) == wanted)
        {
            normalized = listValue(info, step);
            return true;
        }
    }
    return false;
}

bool findParameterByName(const std::vector<ParameterInfo>& parameters, const std::string& name,
                         ParameterInfo& found)
{
    const std::string wanted = lowered(name);
    // When several titles differ only in case, the first in list order wins.
    for (const ParameterInfo& info : parameters)
    {
        if (lowered(toUtf8(info.title)) == wanted)
        {
            found = info;
            return true;
        }
    }
    return false;
}

std::string describeRange(IEditController* controller, const ParameterInfo& info)
{
    // Only lists with 1 to 63 steps are spelled out; for a stepCount of 3 the entries are read at
    // 0, 1/3, 2/3 and 1.
    if ((info.flags & ParameterInfo::kIsList) != 0 && info.stepCount > 0 && info.stepCount < 64)
    {
        std::string entries;
        for (int32 step = 0; step <= info.stepCount; ++step)
            entries += (step ? "|" : "") +
                       valueText(controller, info.id, static_cast<double>(step) / info.stepCount);
        return entries;
    }
    const std::string units = toUtf8(info.units);
    return valueText(controller, info.id, 0.0) + " .. " + valueText(controller, info.id, 1.0) +
           (units.empty() ? "" : " " + units);
}

std::string describeParameters(IEditController* controller, const std::vector<ParameterInfo>& parameters)
{
    std::vector<std::pair<std::string, std::string>> rows;
    for (size_t i = 0; i < parameters.size();)
    {
        const std::string title = toUtf8(parameters[i].title);
        const std::string range = describeRange(controller, parameters[i]);
        const auto [stem, number] = splitNumber(title);
        size_t last = i;
        while (number >= 0 && last + 1 < parameters.size())
        {
            const auto [nextStem, nextNumber] = splitNumber(toUtf8(parameters[last + 1].title));
            // The next title joins the run when it shares the stem, its number is exactly one past
            // the run's last so far, and its range text is the same; midiCC_0, midiCC_1 and
            // midiCC_2 collapse into "midiCC_0 .. midiCC_2".
            if (nextStem != stem || nextNumber != number + static_cast<long>(last + 1 - i) ||
                describeRange(controller, parameters[last + 1]) != range)
                break;
            ++last;
        }
        rows.emplace_back(last > i ? title + " .. " + toUtf8(parameters[last].title) : title, range);
        i = last + 1;
    }
    size_t width = 0;
    for (const auto& row : rows)
        width = std::max(width, row.first.size());
    std::string text;
    for (const auto& [names, range] : rows)
        text += "  " + names + std::string(width - names.size() + 2, ' ') + range + "\n";
    return text;
}
