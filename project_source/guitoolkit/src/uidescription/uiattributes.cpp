/*
 * Reads and writes typed attribute values that are stored as strings in the values map. Each
 * getter looks the name up and parses its text; when the name is missing or the text does not
 * parse, it returns false and leaves the output unchanged. Each setter formats the value and
 * stores it through setAttribute. Points and rectangles are lists split by splitList with its
 * default separator, and each entry is parsed by readNumber.
 */
#include "vstgui/uidescription/uiattributes.h"
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace VSTGUI
{

const std::string* UIAttributes::getAttributeValue(const std::string& name) const
{
    auto it = values.find(name);
    return it == values.end() ? nullptr : &it->second;
}

namespace
{
// A number at the start of the text; infinities and NaN are not numbers a layout may use.
bool readNumber(const std::string& text, double& out)
{
    char* end = nullptr;
    const double d = std::strtod(text.c_str(), &end);
    // An end pointer at the start means no digits were read; text after the number is accepted, so
    // "12px" reads as 12.
    if (end == text.c_str() || !std::isfinite(d))
        return false;
    out = d;
    return true;
}
} // namespace

bool UIAttributes::getBooleanAttribute(const std::string& name, bool& value) const
{
    const std::string* v = getAttributeValue(name);
    if (!v)
        return false;
    // Only the exact lowercase words count; "True" or "1" fail and leave value unchanged.
    if (*v == "true")
        value = true;
    else if (*v == "false")
        value = false;
    else
        return false;
    return true;
}

void UIAttributes::setBooleanAttribute(const std::string& name, bool value)
{
    setAttribute(name, value ? "true" : "false");
}

bool UIAttributes::getIntegerAttribute(const std::string& name, int32_t& value) const
{
    const std::string* v = getAttributeValue(name);
    if (!v)
        return false;
    char* end = nullptr;
    // errno is cleared first because strtol sets it only on overflow; the range check also rejects
    // values such as 3000000000 that fit a 64-bit long but not int32_t. Trailing text is accepted,
    // as in readNumber.
    errno = 0;
    const long n = std::strtol(v->c_str(), &end, 10);
    if (end == v->c_str() || errno == ERANGE || n < INT32_MIN || n > INT32_MAX)
        return false;
    value = static_cast<int32_t>(n);
    return true;
}

void UIAttributes::setIntegerAttribute(const std::string& name, int32_t value)
{
    setAttribute(name, std::to_string(value));
}

bool UIAttributes::getDoubleAttribute(const std::string& name, double& value) const
{
    const std::string* v = getAttributeValue(name);
    if (!v)
        return false;
    return readNumber(*v, value);
}

void UIAttributes::setDoubleAttribute(const std::string& name, double value)
{
    char buffer[64];
    // %.17g keeps enough significant digits for strtod to read the same double back.
    std::snprintf(buffer, sizeof(buffer), "%.17g", value);
    setAttribute(name, buffer);
}

bool UIAttributes::stringToPoint(const std::string& text, CPoint& p)
{
    const auto parts = splitList(text);
    // Exactly two entries; any other count fails, and so does an entry that is not a finite
    // number.
    if (parts.size() != 2)
        return false;
    double x = 0, y = 0;
    if (!readNumber(parts[0], x) || !readNumber(parts[1], y))
        return false;
    p = CPoint(x, y);
    return true;
}

bool UIAttributes::stringToRect(const std::string& text, CRect& r)
{
    const auto parts = splitList(text);
    if (parts.size() != 4)
        return false;
    double v[4];
    for (size_t i = 0; i < 4; ++i)
    {
        if (!readNumber(parts[i], v[i]))
            return false;
    }
    r = CRect(v[0], v[1], v[2], v[3]);
    return true;
}

UIAttributes::StringArray UIAttributes::splitList(const std::string& text, char separator)
{
    StringArray out;
    size_t start = 0;
    while (true)
    {
        const size_t pos = text.find(separator, start);
        // With no further separator, substr with npos takes the rest of the text as the last item.
        std::string item = text.substr(start, pos == std::string::npos ? std::string::npos : pos - start);
        const size_t first = item.find_first_not_of(" \t\r\n");
        const size_t last = item.find_last_not_of(" \t\r\n");
        // Blank items are kept as empty strings; with separator ',', "a, ,b," gives "a", "", "b"
        // and "". An empty text gives one empty item.
        out.push_back(first == std::string::npos ? std::string() : item.substr(first, last - first + 1));
        if (pos == std::string::npos)
            break;
        start = pos + 1;
    }
    return out;
}

bool UIAttributes::getPointAttribute(const std::string& name, CPoint& p) const
{
    const std::string* v = getAttributeValue(name);
    return v && stringToPoint(*v, p);
}

void UIAttributes::setPointAttribute(const std::string& name, const CPoint& p)
{
    char buffer[96];
    // %g keeps only six significant digits, so unlike setDoubleAttribute a point may not read back
    // exactly: 1234567 is written as 1.23457e+06.
    std::snprintf(buffer, sizeof(buffer), "%g, %g", p.x, p.y);
    setAttribute(name, buffer);
}

bool UIAttributes::getRectAttribute(const std::string& name, CRect& r) const
{
    const std::string* v = getAttributeValue(name);
    return v && stringToRect(*v, r);
}

bool UIAttributes::getStringArrayAttribute(const std::string& name, StringArray& result) const
{
    const std::string* v = getAttributeValue(name);
    if (!v)
        return false;
    // An empty value gives an empty array instead of splitList's single empty item, and still
    // counts as found.
    result = v->empty() ? StringArray{} : splitList(*v);
    return true;
}

} // namespace VSTGUI
