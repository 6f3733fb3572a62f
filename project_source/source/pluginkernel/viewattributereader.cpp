/*
 * Reads a view's layout attributes as integers, numbers, points, rectangles, bitmaps, tags and
 * listeners. The ViewAttributeText helpers parse a leading integer or number after blanks and an
 * optional '+', and a point as two integers around a comma; each ViewAttributeReader method looks
 * its attribute up with text() and falls back to 0, (0, 0), -1, null or the given fallback when it
 * is absent.
 */
#include "viewattributereader.h"
#include "vstgui/lib/resourceregistry.h"
#include "vstgui/uidescription/iuidescription.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <cstdlib>

namespace VSTGUI
{
namespace ViewAttributeText
{
namespace
{
size_t firstNonBlank(const std::string& text)
{
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n' || text[i] == '\r'))
        ++i;
    return i;
}
} // namespace

int32_t leadingInteger(const std::string& text)
{
    const char* begin = text.data() + firstNonBlank(text);
    const char* end = text.data() + text.size();
    // from_chars takes no '+', so one is skipped here: "+42px" gives 42.
    if (begin != end && *begin == '+')
        ++begin;
    long long value = 0;
    const auto result = std::from_chars(begin, end, value);
    // Too many digits even for long long clamp by sign: "-99999999999999999999" gives INT32_MIN.
    if (result.ec == std::errc::result_out_of_range)
        return (begin != end && *begin == '-') ? INT32_MIN : INT32_MAX;
    // Text with no digits, such as "px" or "", gives 0.
    if (result.ec != std::errc())
        return 0;
    // Values that fit long long but not int32_t clamp too: "5000000000" gives INT32_MAX.
    if (value > INT32_MAX)
        return INT32_MAX;
    if (value < INT32_MIN)
        return INT32_MIN;
    return static_cast<int32_t>(value);
}

double leadingNumber(const std::string& text)
{
    const char* begin = text.data() + firstNonBlank(text);
    const char* end = text.data() + text.size();
    if (begin != end && *begin == '+')
        ++begin;
    double value = 0.0;
    // from_chars ignores the process locale, so a decimal comma setting cannot change a layout.
    const auto result = std::from_chars(begin, end, value);
    // "inf" and "nan" are no sizes or counts.
    return result.ec == std::errc() && std::isfinite(value) ? value : 0.0;
}

// leadingInteger stops at the comma for x and reads y after it: "10, 20" gives (10, 20); without a
// comma point is left as it was.
bool parsePoint(const std::string& text, CPoint& point)
{
    const size_t comma = text.find(',');
    if (comma == std::string::npos)
        return false;
    point.x = leadingInteger(text);
    point.y = leadingInteger(text.substr(comma + 1));
    return true;
}
} // namespace ViewAttributeText

// True only when every named attribute is present; an empty list gives true.
bool ViewAttributeReader::has(std::initializer_list<const char*> names) const
{
    for (const char* name : names)
        if (!attributes.hasAttribute(name))
            return false;
    return true;
}

bool ViewAttributeReader::rect(CRect& r) const
{
    const std::string* origin = text("origin");
    const std::string* size = text("size");
    CPoint o, s;
    if (!origin || !size || !ViewAttributeText::parsePoint(*origin, o) ||
        !ViewAttributeText::parsePoint(*size, s))
        return false;
    // The size is added to the origin: origin "5,6" and size "100,20" give 5,6 to 105,26; on
    // failure r is left untouched.
    r = CRect(o.x, o.y, o.x + s.x, o.y + s.y);
    return true;
}

CPoint ViewAttributeReader::offset(const std::string& name) const
{
    CPoint p(0, 0);
    const std::string* value = text(name);
    if (!value || !ViewAttributeText::parsePoint(*value, p))
        return CPoint(0, 0);
    return p;
}

int32_t ViewAttributeReader::integer(const std::string& name) const
{
    const std::string* value = text(name);
    return value ? ViewAttributeText::leadingInteger(*value) : 0;
}

double ViewAttributeReader::number(const std::string& name) const
{
    const std::string* value = text(name);
    return value ? ViewAttributeText::leadingNumber(*value) : 0.0;
}

CBitmap* ViewAttributeReader::bitmap(const std::string& name) const
{
    const std::string* value = text(name);
    if (!value)
        return nullptr;
    // The module's PNG resource named after the value is tried first.
    const std::string resourceName = *value + ".png";
    const ResourceRegistry::Data data = ResourceRegistry::find(resourceName.c_str());
    if (data.data)
        if (CBitmap* fromModule = CBitmap::createFromPNG(data.data, data.size))
            return fromModule;
    // The module carries no separate images; a layout's embedded bitmaps serve as well.
    if (description)
        if (CBitmap* fromLayout = description->getBitmap(value->c_str()))
        {
            // The layout keeps holding its bitmap, so an extra reference is taken for the caller.
            fromLayout->remember();
            return fromLayout;
        }
    return nullptr;
}

int32_t ViewAttributeReader::tag() const
{
    const std::string* name = text("control-tag");
    // -1 is returned when the attribute or the description is missing.
    if (!name || !description)
        return -1;
    return description->getTagForName(name->c_str());
}

IControlListener* ViewAttributeReader::listener(IControlListener* fallback) const
{
    const std::string* name = text("control-tag");
    // Only a missing attribute or description yields the fallback; otherwise the description's
    // answer is returned as it is.
    if (!name || !description)
        return fallback;
    return description->getControlListener(name->c_str());
}

} // namespace VSTGUI
